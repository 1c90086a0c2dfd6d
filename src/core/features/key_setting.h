#pragma once

#include <cstdint>

// The key setting window (FrmKeyAssignm): four keys, each offered the function
// names 0..9, code = position.
namespace zrp {

class Document;
struct KeyAssignRecord;

// Pf1Short, Pf2Short, Pf1Long, Pf2Long: the keys "PF1", "PF2", "PF1_1s", "PF2_1s".
constexpr int KeyCount = 4;
// 255 also means no function; the window shows it as "None" and stores 0.
constexpr int16_t NoKeyFunction = 255;

// The code of key 0..3.
int16_t& KeyCode(KeyAssignRecord& keys, int key);
int16_t KeyCode(const KeyAssignRecord& keys, int key);

// The position a key's code selects: 255 selects "None", 0..9 their own entry;
// any other code (the radio may hold one) selects nothing.
int KeyEntryOfCode(int code);

// Stores the selected position into key 0..3; no selection keeps the code.
void SaveKeyFunction(Document& doc, int key, int index);

// What showing the keys stores, as if each shown entry had been chosen: 255
// ("None") becomes 0; a code without an entry stays.
void StoreShownKeyFunctions(Document& doc);

} // namespace zrp
