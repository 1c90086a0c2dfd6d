#pragma once

#include <QString>

// The fields of the test-data window (FrmTestData) and what the window keeps
// for the whole run.
namespace zrp {

// Fields 0..10 edit TestData(0..10); 11..15 are not shown.
constexpr int TestDataFieldCount = 11;

// The largest value a field accepts: 1024 for the two wide fields 5 ("VDV")
// and 8 ("DTX"), 255 for the others.
int TestDataFieldMax(int field);

// What a field's text becomes after a change: a text that is no number and a
// negative number give "0", a number above the field's largest value gives
// that value, any other number its plain decimal form.
QString NormalizedTestDataField(int field, const QString& text);

// Kept from one opening of the window to the next, for the run only.
struct TestDataSession {
    bool fmRadio = false;
    // The last companion file loaded or saved from the window; the save dialog proposes it.
    QString lastFilePath;
};

} // namespace zrp
