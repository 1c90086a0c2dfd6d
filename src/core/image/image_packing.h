#pragma once

#include "core/image/radio_image.h"

#include <QByteArray>

// The packed little-endian form of the image records, field by field in the
// order of forEachField: no gaps, texts as their bytes.
namespace zrp {

constexpr int DataFileSize = 8235;
constexpr int ChannelRecordSize = 58;
constexpr int LockFileSize = 8;

namespace detail {

template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsFixedText : std::false_type {};
template <std::size_t N> struct IsFixedText<FixedText<N>> : std::true_type {};

struct Packer {
    QByteArray& out;
    template <class T> void operator()(const char*, const T& field) { put(field); }
    template <class T> void put(const T& field) {
        if constexpr (std::is_same_v<T, int16_t>) {
            out.append(char(field & 0xFF)).append(char((field >> 8) & 0xFF));
        } else if constexpr (std::is_same_v<T, int32_t>) {
            for (int i = 0; i < 4; ++i)
                out.append(char((uint32_t(field) >> (8 * i)) & 0xFF));
        } else if constexpr (IsFixedText<T>::value) {
            out.append(field.bytes.data(), qsizetype(field.bytes.size()));
        } else if constexpr (IsStdArray<T>::value) {
            for (const auto& e : field)
                put(e);
        } else {
            forEachField(field, *this);
        }
    }
};

struct Unpacker {
    const char* p;
    template <class T> void operator()(const char*, T& field) { take(field); }
    template <class T> void take(T& field) {
        const auto byte = [this](int i) { return uint32_t(uint8_t(p[i])); };
        if constexpr (std::is_same_v<T, int16_t>) {
            field = int16_t(byte(0) | (byte(1) << 8));
            p += 2;
        } else if constexpr (std::is_same_v<T, int32_t>) {
            field = int32_t(byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24));
            p += 4;
        } else if constexpr (IsFixedText<T>::value) {
            std::copy_n(p, field.bytes.size(), field.bytes.begin());
            p += field.bytes.size();
        } else if constexpr (IsStdArray<T>::value) {
            for (auto& e : field)
                take(e);
        } else {
            forEachField(field, *this);
        }
    }
};

} // namespace detail

template <class R> QByteArray packRecord(const R& record) {
    QByteArray out;
    detail::Packer{out}.put(record);
    return out;
}

// `bytes` must hold at least the packed size of the record.
template <class R> void unpackRecord(const QByteArray& bytes, R& record) {
    detail::Unpacker{bytes.constData()}.take(record);
}

template <class R> int packedSize() {
    return int(packRecord(R{}).size());
}

QByteArray packImage(const RadioImage& image);
// `bytes` must be exactly DataFileSize long.
RadioImage unpackImage(const QByteArray& bytes);

// The record field found at a byte offset of the packed image, as a path such
// as "Channels(3).RxFreq": tests name the field of the first difference.
QString fieldAtOffset(int offset);

} // namespace zrp
