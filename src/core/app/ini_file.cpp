/*
 * Turns UTF-8 text into a list of lines, each keeping its raw text, the section it lies in and,
 * for key lines, a trimmed key and value. Lookups scan that list without regard to case, and the
 * first match wins. Edits rewrite or insert single lines, so `serialize` writes every untouched
 * line back exactly as it was read, each ending in CRLF. `read` goes through `readRegularFile`
 * with the size limit and treats a missing file as empty. A refused file gives nothing, so
 * `writeProfileString` writes nothing over it.
 */
#include "core/app/ini_file.h"

#include "core/app/file_read.h"
#include "core/app/settings.h"

namespace zrp {

IniFile IniFile::parse(const QByteArray& utf8) {
    IniFile ini;
    QString section;
    const QString text = QString::fromUtf8(utf8);
    const QStringList rawLines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < rawLines.size(); ++i) {
        QString raw = rawLines[i];
        if (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
        // A text ending in a newline splits into a final empty piece. Dropping it keeps
        // `serialize` from adding a blank line: "a=1\n" gives ["a=1", ""], and only one line is
        // kept.
        if (i == rawLines.size() - 1 && raw.isEmpty()) break; // the newline that ends the last line
        Line line{raw, section, {}, {}};
        const QString t = raw.trimmed();
        // The section name is what lies between the first '[' and the first ']', trimmed, so "[
        // Radio ] x" names "Radio". The header line itself belongs to the new section.
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            section = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
            line.section = section;
        } else if (!t.startsWith(QLatin1Char(';')) && t.contains(QLatin1Char('='))) {
            const int eq = t.indexOf(QLatin1Char('='));
            line.key = t.left(eq).trimmed();
            line.value = t.mid(eq + 1).trimmed();
        }
        ini.lines_.append(line);
    }
    return ini;
}

std::optional<IniFile> IniFile::read(const QString& path) {
    const FileRead file = readRegularFile(path, IniFileSizeLimit);
    // A missing file reads as empty, so the first `setValue` and `save` create it.
    if (file.outcome == FileRead::Missing) return IniFile{};
    if (!file) {
        warnIfRefused(path, file);
        return std::nullopt;
    }
    return parse(file.bytes);
}

IniFile IniFile::load(const QString& path) {
    return read(path).value_or(IniFile{});
}

int IniFile::find(const QString& section, const QString& key) const {
    for (int i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        // Lines with an empty key (headers, comments, blanks) never match. With duplicate keys the
        // earliest line is the one read, changed and removed.
        if (!l.key.isEmpty() && l.section.compare(section, Qt::CaseInsensitive) == 0 &&
            l.key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString& section, const QString& key) const {
    const int i = find(section, key);
    return i < 0 ? QString() : lines_[i].value;
}

QList<QPair<QString, QString>> IniFile::entries(const QString& section) const {
    QList<QPair<QString, QString>> out;
    for (const Line& l : lines_)
        if (!l.key.isEmpty() && l.section.compare(section, Qt::CaseInsensitive) == 0)
            out.append({l.key, l.value});
    return out;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString text = key + QLatin1Char('=') + value;
    // An existing line is rewritten as "key=value", with the key's case as passed now; its section
    // and position stay.
    if (const int i = find(section, key); i >= 0) {
        lines_[i].text = text;
        lines_[i].value = value;
        return;
    }
    // The new key goes right after the section's last key or its header, so blank and comment
    // lines that follow the section stay below it.
    int last = -1; // last line of the section, header included
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].section.compare(section, Qt::CaseInsensitive) == 0 &&
            (!lines_[i].key.isEmpty() || lines_[i].text.trimmed().startsWith(QLatin1Char('['))))
            last = i;
    // A section that has no line yet gets a new header at the end of the file.
    if (last < 0) {
        lines_.append(Line{QLatin1Char('[') + section + QLatin1Char(']'), section, {}, {}});
        last = lines_.size() - 1;
    }
    lines_.insert(last + 1, Line{text, section, key, value});
}

void IniFile::remove(const QString& section, const QString& key) {
    if (const int i = find(section, key); i >= 0) lines_.removeAt(i);
}

QByteArray IniFile::serialize() const {
    QByteArray out;
    for (const Line& l : lines_) {
        out += l.text.toUtf8();
        out += "\r\n";
    }
    return out;
}

bool IniFile::save(const QString& path) const {
    return writeFileAtomically(path, serialize());
}

QString readProfileString(const QString& path, const QString& section, const QString& key) {
    return IniFile::load(path).value(section, key);
}

bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value) {
    // `read`, not `load`: a refused file makes this return false rather than be replaced by a
    // single key.
    std::optional<IniFile> ini = IniFile::read(path);
    if (!ini) return false;
    ini->setValue(section, key, value);
    return ini->save(path);
}

} // namespace zrp
