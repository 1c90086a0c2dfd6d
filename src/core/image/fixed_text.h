#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>

namespace zrp {

// What a user reads of a stored or typed text: cut at its first NUL, right-trimmed.
inline QString ShownText(QString text) {
    if (const auto nul = text.indexOf(QChar(u'\0')); nul >= 0) text.truncate(nul);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// A fixed-length text of the image: exactly N bytes, filled with spaces on the right.
template <std::size_t N> struct FixedText {
    std::array<char, N> bytes;

    FixedText() { bytes.fill(' '); }
    explicit FixedText(QByteArrayView text) { setPadded(text); }

    static constexpr std::size_t size() { return N; }

    // Left-justified assignment: cut to N, the rest spaces.
    void setPadded(QByteArrayView text) {
        bytes.fill(' ');
        const std::size_t n = std::min<std::size_t>(N, std::size_t(text.size()));
        std::copy_n(text.data(), n, bytes.begin());
    }
    // A text shorter than the field is followed by one NUL, then spaces.
    void setTerminated(QByteArrayView text) {
        if (std::size_t(text.size()) >= N) return setPadded(text);
        setPadded(text);
        bytes[std::size_t(text.size())] = '\0';
    }
    void setPadded(const QString& text) { setPadded(QByteArrayView(text.toLatin1())); }
    void setTerminated(const QString& text) { setTerminated(QByteArrayView(text.toLatin1())); }

    QByteArray raw() const { return QByteArray(bytes.data(), qsizetype(N)); }
    // The stored bytes as they are, one character per byte.
    QString text() const { return QString::fromLatin1(bytes.data(), qsizetype(N)); }
    // Cut at the first NUL and right-trimmed: what a user reads.
    QString shown() const { return ShownText(text()); }

    friend bool operator==(const FixedText&, const FixedText&) = default;
};

} // namespace zrp
