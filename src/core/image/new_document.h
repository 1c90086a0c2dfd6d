#pragma once

#include <QString>

namespace zrp {

class Document;

// The start values of a new document, laid over the working image: no channels,
// the settings records at their defaults, the lock values at theirs, untitled
// "new.dat". SquelchTailElim, CallResponse, ModelTag, BandIndex, the spare list
// and the saved image are left as they are.
void ResetToStartValues(Document& doc);

// The default data file of the current model and band: "Init/Z614T_<band>.dat".
QString DefaultFilePath(const Document& doc);

// A new document of the current band: the start values, then the band's default
// file, or the settings of "Init/Z614T_2.dat" without its channels, or, when
// neither can be read, the start values alone; it always counts as unchanged.
void NewDocument(Document& doc);

} // namespace zrp
