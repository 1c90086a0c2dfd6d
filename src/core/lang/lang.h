#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace zrp {

enum LangId { LangEnglish = 1, LangChinese = 2 };

// The current language of the whole program: 1 English, 2 Chinese.
int LangIndex();
void setLangIndex(int index);
// The language the program started in (the language dialog offers Chinese only then).
int StartLangIndex();
void setStartLangIndex(int index);

// 2 when the system locale is Simplified Chinese (identifier 0x0804), else 1.
int LangIndexFromLocale(const QString& localeName);

// A caption table: one text per language, UTF-8.
struct Tr {
    const char* en;
    const char* zh;
    QString text(int lang) const { return QString::fromUtf8(lang == LangChinese ? zh : en); }
};
QString Caption(const Tr& table);

// A value-list table: the entries of a list, per language.
struct TrList {
    std::vector<Tr> entries;
    TrList(std::initializer_list<Tr> list) : entries(list) {}
    QStringList texts(int lang) const;
    int size() const { return int(entries.size()); }
};
QStringList Captions(const TrList& table);

// A text by number from the language ini file of the current language
// ("english.ini" or "chinese.ini" in the language folder); empty when missing.
QString LangText(int id);
// The section an id is read from: "OTHER", "Msg", "CHBatch" or "Others".
QString LangTextSection(int id);
// Forgets the cached language files (after they were changed on disk).
void reloadLangTexts();

} // namespace zrp
