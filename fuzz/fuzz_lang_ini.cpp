// The language ini reader over any bytes: the parser itself, a value written
// into what it read, and the language texts read from such a file in the
// program folder. Input: one byte choosing the text id looked up, then the file.
#include "fuzz_support.h"

#include "core/app/ini_file.h"
#include "core/lang/lang.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>

using namespace zrp;

namespace {

// One text id per section the language files have.
constexpr std::array<int, 4> TextIds{1001, 9003, 20005, 30001};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir home;
    static const bool homeSet = [] {
        qputenv("ZRP614TX_HOME", home.path().toLocal8Bit());
        return home.isValid() && QDir(home.path()).mkpath(QStringLiteral("language"));
    }();
    ZRP_FUZZ_CHECK(homeSet);

    fuzz::Input in(data, size);
    const int id = TextIds[in.byte() % TextIds.size()];
    const QByteArray text = in.rest();

    IniFile ini = IniFile::parse(text);
    const QString section = LangTextSection(id);
    const QString key = QString::number(id);
    const QString read = ini.value(section, key);
    // The value read is the first entry of that key in the section, or empty.
    QString firstEntry;
    bool found = false;
    for (const auto& [k, v] : ini.entries(section)) {
        ZRP_FUZZ_CHECK(!k.isEmpty() && k == k.trimmed() && v == v.trimmed());
        if (!found && k.compare(key, Qt::CaseInsensitive) == 0) {
            firstEntry = v;
            found = true;
        }
    }
    ZRP_FUZZ_CHECK(read == firstEntry);

    // A value written reads back, and the file keeps every other value.
    const auto counts = [](const IniFile& file) {
        std::array<qsizetype, 4> n{};
        for (std::size_t i = 0; i < n.size(); ++i)
            n[i] = file.entries(LangTextSection(TextIds[i])).size();
        return n;
    };
    const auto before = counts(ini);
    ini.setValue(section, key, QStringLiteral("fuzz value"));
    const IniFile reread = IniFile::parse(ini.serialize());
    ZRP_FUZZ_CHECK(reread.value(section, key) == QStringLiteral("fuzz value"));
    const auto after = counts(reread);
    for (std::size_t i = 0; i < after.size(); ++i)
        ZRP_FUZZ_CHECK(after[i] >= before[i]);

    // The same bytes as the language file of the program folder.
    QFile file(home.filePath(QStringLiteral("language/english.ini")));
    ZRP_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ZRP_FUZZ_CHECK(file.write(text) == text.size());
    file.close();
    setLangIndex(LangEnglish);
    reloadLangTexts();
    ZRP_FUZZ_CHECK(LangText(id) == read);
    return 0;
}
