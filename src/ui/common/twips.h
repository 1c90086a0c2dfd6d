#pragma once

// The windows' measures are given in twips, 15 to the pixel.
namespace zrp::ui {

constexpr int twipsToPixels(int twips) {
    return twips / 15;
}
constexpr int pixelsToTwips(int pixels) {
    return pixels * 15;
}

} // namespace zrp::ui
