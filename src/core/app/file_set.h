#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Files saved as one unit, such as a data file and its side files: whether a
// save is killed at any moment or one of its steps fails, the folder ends up
// holding either the whole old set or the whole new one.
//
// A save first writes every new file in full beside its target, under the
// target's name followed by "~new", and makes it durable. Then the commit
// record appears (the first member's name followed by "~commit", listing the
// names saved): from that moment the new set is the saved one. The temporary
// files are renamed onto their targets and the record is removed last.
// Recovery finishes a save that has its record and throws away the temporary
// files of one that has none; it runs before every save, and the readers of
// the set run it before they read.
namespace zrp {

struct FileContent {
    QString path;
    QByteArray bytes;
};

class FileSet {
public:
    // Every file that can belong to the set, in one folder; the first one
    // names the commit record.
    explicit FileSet(QStringList members);

    // Brings the folder to one whole set. False when a committed save could
    // not be completed (a target cannot be replaced, the record is not a
    // regular file): the set must not be read then.
    bool recover() const;
    // Saves `files`, each of them a member; members not among them stay as
    // they are. False when nothing was changed (the old set stays) or when the
    // renames of a committed save failed (the next recovery completes them).
    bool save(const QList<FileContent>& files) const;
    // After recover() or save() returned false: the file that failed and the
    // system's reason, as FileFailureDetail gives them.
    QString failure() const { return failure_; }

private:
    QString commitRecordPath() const;
    bool rollForward() const;
    void removeTemporaryFiles() const;

    // False, with `failure_` naming `path` and the system's reason.
    bool failed(const QString& path, const QString& reason) const;

    QStringList members_;
    mutable QString failure_;
};

} // namespace zrp
