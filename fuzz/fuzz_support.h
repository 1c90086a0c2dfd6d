#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Shared by the fuzz targets: a reader over the input and a check that stops
// the run with a message when an invariant breaks.
namespace zrp::fuzz {

#define ZRP_FUZZ_CHECK(condition)                                                                  \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, __LINE__,            \
                         #condition);                                                              \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Takes bytes off the front of the input; past its end everything reads as 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // Up to `n` bytes; fewer when the input ends.
    QByteArray bytes(size_t n) {
        const size_t take = std::min(n, size_ - std::min(pos_, size_));
        QByteArray out(reinterpret_cast<const char*>(data_ + pos_), qsizetype(take));
        pos_ += take;
        return out;
    }
    QByteArray rest() { return bytes(size_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

} // namespace zrp::fuzz
