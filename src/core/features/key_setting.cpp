/*
 * Gives each of the four keys 0..3 a reference to its function code in the image and moves codes
 * between the window's entries and the image. KeyEntryOfCode finds the entry a code selects, and
 * SaveKeyFunction stores a chosen entry back.
 */
#include "core/features/key_setting.h"

#include "core/image/document.h"
#include "core/lang/captions_features.h"

namespace zrp {

int16_t& KeyCode(KeyAssignRecord& keys, int key) {
    switch (key) {
    case 0:
        return keys.Pf1Short;
    case 1:
        return keys.Pf2Short;
    case 2:
        return keys.Pf1Long;
    // Any key other than 0..2 reaches Pf2Long.
    default:
        return keys.Pf2Long;
    }
}

int16_t KeyCode(const KeyAssignRecord& keys, int key) {
    return KeyCode(const_cast<KeyAssignRecord&>(keys), key);
}

int KeyEntryOfCode(int code) {
    if (code == NoKeyFunction) return 0;
    return code >= 0 && code < KeySettingText::OfferedFunctions ? code : -1;
}

void SaveKeyFunction(Document& doc, int key, int index) {
    if (index >= 0 && index < KeySettingText::OfferedFunctions)
        KeyCode(doc.Image.KeyAssign, key) = int16_t(index);
}

void StoreShownKeyFunctions(Document& doc) {
    for (int key = 0; key < KeyCount; ++key)
        SaveKeyFunction(doc, key, KeyEntryOfCode(KeyCode(doc.Image.KeyAssign, key)));
}

} // namespace zrp
