#pragma once

#include "core/data/address_record.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

// A field's text as a packed record holds it, Latin-1 or UTF-16, without a copy; valid
// until the record changes.
class FieldView {
public:
    FieldView() = default;
    FieldView(QLatin1StringView text) : m_data(text.data()), m_size(text.size()) {} // NOLINT
    FieldView(QStringView text)
        : m_data(text.utf16()), m_size(text.size()), m_wide(true) {} // NOLINT
    FieldView(const QString& text) : FieldView(QStringView(text)) {} // NOLINT

    bool isLatin1() const { return !m_wide; }
    QLatin1StringView latin1() const { return {static_cast<const char*>(m_data), m_size}; }
    QStringView utf16() const { return {static_cast<const char16_t*>(m_data), m_size}; }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QString toString() const { return m_wide ? utf16().toString() : QString(latin1()); }
    // Character by character, as QString compares: below, at or above zero.
    int compare(FieldView other) const;
    operator QAnyStringView() const { // NOLINT(google-explicit-constructor)
        return m_wide ? QAnyStringView(utf16()) : QAnyStringView(latin1());
    }
    friend bool operator==(FieldView a, FieldView b) {
        if (a.m_size != b.m_size)
            return false;
        if (a.m_size == 0)
            return true;
        if (a.m_wide == b.m_wide)
            return std::memcmp(a.m_data, b.m_data, std::size_t(a.m_size) * (a.m_wide ? 2 : 1)) == 0;
        return QAnyStringView::equal(a, b);
    }
    friend bool operator!=(FieldView a, FieldView b) { return !(a == b); }

private:
    const void* m_data = nullptr;
    qsizetype m_size = 0;
    bool m_wide = false;
};

// An entry as the table keeps it: its eleven texts one after the other in a single block
// of memory, one byte a character when every character is Latin-1 (nearly every entry of
// a Windows-1252 book), else UTF-16. An entry with no text at all takes no block. The
// same texts always give the same block, so entries compare by their bytes.
class PackedRecord {
public:
    PackedRecord() = default;
    // Implicit, so that `table[i] = record` stores a record.
    PackedRecord(const AddressRecord& record); // NOLINT(google-explicit-constructor)
    PackedRecord(const PackedRecord& other);
    PackedRecord& operator=(const PackedRecord& other);
    PackedRecord(PackedRecord&& other) noexcept
        : m_block(std::move(other.m_block)), m_identity(std::exchange(other.m_identity, 0)) {}
    PackedRecord& operator=(PackedRecord&& other) noexcept {
        m_block = std::move(other.m_block);
        m_identity = std::exchange(other.m_identity, 0);
        return *this;
    }
    ~PackedRecord() = default;

    // Which entry this is, so that a sync knows it again whatever was edited, moved or
    // sorted: it goes with the record when the record is copied or moved, and stays when
    // texts are stored into it (store, setText). Assigning a record (`table[i] = record`)
    // makes a new entry, which has none (0) until it is given one (giveIdentities). It
    // takes no part in comparisons.
    quint64 identity() const { return m_identity; }
    void setIdentity(quint64 identity) { m_identity = identity; }
    // The texts of record stored into this entry: an edit, the identity kept.
    void store(const AddressRecord& record);

    // The eleven fields as the data file holds them, Windows-1252 bytes.
    // around, when given, holds them all: one look at it tells most records need no
    // decoding.
    static PackedRecord
    fromWindows1252(const std::array<QByteArrayView, AddressRecord::fieldCount>& fields,
                    QByteArrayView around = {});

    AddressRecord toRecord() const;
    // A field's text without a copy, valid until the record changes.
    FieldView view(Field field) const;
    QString text(Field field) const;
    void setText(Field field, QStringView text);
    // All eleven texts one after the other, and where a field lies in them.
    FieldView allTexts() const;
    qsizetype startOf(Field field) const { return m_block ? startOf(std::size_t(field)) : 0; }
    qsizetype endOf(Field field) const { return m_block ? m_block->ends[std::size_t(field)] : 0; }

    bool isEmpty() const { return !m_block; }
    QString listLine() const;
    QString reportName() const { return toRecord().reportName(); }

    friend bool operator==(const PackedRecord& a, const PackedRecord& b);
    friend bool operator==(const PackedRecord& a, const AddressRecord& b);

private:
    // A block never changes once made (a change makes a new one), so copies of a record
    // share it: each holds one reference, and the last one gone frees it. A copy of the
    // whole table (the book as saved, the copy a sync works on) costs no texts.
    struct Header {
        std::array<quint32, AddressRecord::fieldCount> ends; // in characters
        quint32 wide;                                        // UTF-16, else Latin-1
        std::atomic<quint32> references;                     // copies on any thread
    };
    struct Free {
        void operator()(Header* header) const {
            if (header->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
                std::free(header);
        }
    };

    using Texts = std::array<FieldView, AddressRecord::fieldCount>;

    static std::unique_ptr<Header, Free> allocate(qsizetype characters, bool wide);
    void pack(const Texts& texts);
    std::size_t blockBytes() const;
    quint32 startOf(std::size_t field) const { return field == 0 ? 0 : m_block->ends[field - 1]; }
    const char* characters() const { return reinterpret_cast<const char*>(m_block.get() + 1); }

    std::unique_ptr<Header, Free> m_block;
    quint64 m_identity = 0;
};

// A field's text as UTF-16: the view itself, or its Latin-1 widened into buffer.
template <qsizetype N> QStringView asUtf16(FieldView text, QVarLengthArray<char16_t, N>& buffer) {
    if (!text.isLatin1())
        return text.utf16();
    buffer.resize(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.latin1().data());
    for (qsizetype i = 0; i < text.size(); ++i)
        buffer[i] = bytes[i];
    return {buffer.data(), buffer.size()};
}
