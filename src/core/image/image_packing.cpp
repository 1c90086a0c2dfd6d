/*
 * Packs and unpacks the whole image with the generic record packers, and names the field at a byte
 * offset of the packed image by walking the same field list while counting packed sizes.
 */
#include "core/image/image_packing.h"

#include <QStringList>

namespace zrp {

QByteArray packImage(const RadioImage& image) {
    return packRecord(image);
}

RadioImage unpackImage(const QByteArray& bytes) {
    // Only debug builds stop here; the unpacker reads exactly the packed size of RadioImage from
    // the start of `bytes`.
    Q_ASSERT(bytes.size() == DataFileSize);
    RadioImage image;
    unpackRecord(bytes, image);
    return image;
}

namespace {

// Walks the field list counting bytes, and stops at the field that covers `target`.
struct OffsetFinder {
    int target;
    int offset = 0;
    QStringList path;
    QString found;

    template <class T> void operator()(const char* name, const T& field) {
        if (!found.isEmpty()) return;
        const int size = int(packRecord(field).size());
        // A field that does not cover the target only adds its packed size. The size comes from
        // packing the field, so texts and arrays count all their bytes.
        if (target < offset || target >= offset + size) {
            offset += size;
            return;
        }
        visit(QString::fromLatin1(name), field);
    }
    template <class T> void visit(const QString& name, const T& field) {
        if constexpr (detail::IsStdArray<T>::value) {
            const int elementSize = int(packRecord(field[0]).size());
            // All elements have the same size, so the index is direct. For example, target 122 in
            // Channels (which starts at 2) gives (122 - 2) / 58 = 2, named Channels(3), where
            // RxFreq covers 122.
            const int index = (target - offset) / elementSize;
            offset += index * elementSize;
            visit(name + QStringLiteral("(%1)").arg(index + 1), field[std::size_t(index)]);
        } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> ||
                             detail::IsFixedText<T>::value) {
            found = (path + QStringList{name}).join(QLatin1Char('.'));
        } else {
            path << name;
            forEachField(field, *this);
        }
    }
};

} // namespace

// A default image is enough because only the sizes matter. An offset outside 0..8234 matches
// nothing and returns an empty string.
QString fieldAtOffset(int offset) {
    OffsetFinder finder{offset, 0, {}, {}};
    forEachField(RadioImage{}, finder);
    return finder.found;
}

} // namespace zrp
