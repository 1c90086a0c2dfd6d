/*
 * Keeps the current and starting language as file-scope integers, picks captions from compiled
 * two-language tables, and reads numbered texts from per-language ini files that are loaded on
 * first use and cached one per language. setLangIndex and setStartLangIndex turn any value other
 * than Chinese into English, so Caption and LangText only ever index with 1 or 2. reloadLangTexts
 * empties the cache, so the next LangText reads the file again.
 */
#include "core/lang/lang.h"

#include "core/app/ini_file.h"
#include "core/app/program_folder.h"

#include <array>
#include <optional>

namespace zrp {

namespace {
int g_langIndex = LangEnglish;
int g_startLangIndex = LangEnglish;
struct LoadedLangFile {
    QString path;
    IniFile ini;
};
// Indexed by language id, so slot 0 stays empty; each slot remembers the path it was loaded from.
std::array<std::optional<LoadedLangFile>, 3> g_langFiles;
} // namespace

int LangIndex() {
    return g_langIndex;
}
void setLangIndex(int index) {
    g_langIndex = index == LangChinese ? LangChinese : LangEnglish;
}
int StartLangIndex() {
    return g_startLangIndex;
}
void setStartLangIndex(int index) {
    g_startLangIndex = index == LangChinese ? LangChinese : LangEnglish;
}

// Only the part before the first dot counts, so "zh_CN.UTF-8" gives Chinese and "zh_TW" gives
// English.
int LangIndexFromLocale(const QString& localeName) {
    // 0x0804 is Chinese as written in the People's Republic; Taiwan (0x0404) stays English.
    const QString name = localeName.section(QLatin1Char('.'), 0, 0);
    return name == QLatin1String("zh_CN") || name == QLatin1String("zh_SG") ||
                   name == QLatin1String("zh-CN") || name == QLatin1String("zh_Hans_CN")
               ? LangChinese
               : LangEnglish;
}

QString Caption(const Tr& table) {
    return table.text(g_langIndex);
}

QStringList TrList::texts(int lang) const {
    QStringList out;
    out.reserve(size());
    for (const Tr& t : entries)
        out << t.text(lang);
    return out;
}

QStringList Captions(const TrList& table) {
    return table.texts(g_langIndex);
}

// Id ranges: up to 8999 (negatives included) read from OTHER, 9000 to 9999 from Msg, 10000 to
// 29999 from CHBatch, the rest from Others; e.g. id 9500 is key "9500" in section Msg.
QString LangTextSection(int id) {
    if (id <= 8999) return QStringLiteral("OTHER");
    if (id <= 9999) return QStringLiteral("Msg");
    if (id <= 29999) return QStringLiteral("CHBatch");
    return QStringLiteral("Others");
}

QString LangText(int id) {
    const QString path =
        programFile(g_langIndex == LangChinese ? QStringLiteral("language/chinese.ini")
                                               : QStringLiteral("language/english.ini"));
    std::optional<LoadedLangFile>& file = g_langFiles[g_langIndex];
    // The file is loaded again when the resolved path differs from the cached one, not only on
    // first use.
    if (!file || file->path != path) file = LoadedLangFile{path, IniFile::load(path)};
    return file->ini.value(LangTextSection(id), QString::number(id));
}

void reloadLangTexts() {
    for (auto& f : g_langFiles)
        f.reset();
}

} // namespace zrp
