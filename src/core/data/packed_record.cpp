/*
 * Keeps the texts of an address record back to back in one counted heap block: a header with each
 * text's end, then the characters, one byte each when all fit Latin-1 and two otherwise. pack
 * makes the blocks; store, setText and fromWindows1252 only collect views and hand them to it.
 * Copies share a block, so its texts are not changed in place: a change builds a new block, and
 * other holders keep the old one.
 */
#include "core/data/packed_record.h"

#include "core/data/codepage.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

bool fitsLatin1(FieldView text) {
    return text.isLatin1() || QtPrivate::isLatin1(text.utf16());
}

// Writes text at out, one byte or two a character.
void copyText(FieldView text, char* out, bool wide) {
    // An empty text may have a null data pointer, which memcpy must not get even for zero bytes.
    if (text.isEmpty())
        return;
    if (wide && !text.isLatin1()) {
        std::memcpy(out, text.utf16().utf16(), std::size_t(text.size()) * 2);
    } else if (wide) {
        auto* to = reinterpret_cast<char16_t*>(out);
        // char can be signed: without the cast, byte 0xE4 would widen to 0xFFE4 instead of 0x00E4.
        for (char c : text.latin1())
            *to++ = static_cast<unsigned char>(c);
    } else if (text.isLatin1()) {
        std::memcpy(out, text.latin1().data(), std::size_t(text.size()));
    } else {
        // Loses nothing, because pack chooses the narrow form only after fitsLatin1 held for every
        // text.
        for (QChar c : text.utf16())
            *out++ = char(c.unicode());
    }
}

void appendView(QString& out, FieldView text) {
    if (text.isLatin1())
        out.append(text.latin1());
    else
        out.append(text.utf16());
}

} // namespace

int FieldView::compare(FieldView other) const {
    if (m_wide || other.m_wide)
        return QAnyStringView::compare(*this, other);
    // Latin-1 on both sides: bytes compare as the characters do.
    const std::size_t common = std::size_t(std::min(m_size, other.m_size));
    // memcmp compares as unsigned bytes. When the common part is equal the shorter text comes
    // first: "An" against "Anna" agrees in 2 bytes, and 2 < 4 gives -1.
    const int order = common ? std::memcmp(m_data, other.m_data, common) : 0;
    if (order != 0)
        return order;
    return m_size < other.m_size ? -1 : m_size > other.m_size ? 1 : 0;
}

std::unique_ptr<PackedRecord::Header, PackedRecord::Free>
PackedRecord::allocate(qsizetype characters, bool wide) {
    const std::size_t bytes = sizeof(Header) + std::size_t(characters) * (wide ? 2 : 1);
    auto* header = static_cast<Header*>(std::malloc(bytes));
    if (!header)
        throw std::bad_alloc();
    header->wide = wide ? 1 : 0;
    // malloc gives raw memory, so the counter is constructed in place, at 1 for the pointer
    // returned. The ends stay unset until pack fills them.
    new (&header->references) std::atomic<quint32>(1);
    return std::unique_ptr<Header, Free>(header);
}

PackedRecord::PackedRecord(const AddressRecord& record) {
    store(record);
}

// Latin-1 when every text fits, so that the same texts always make the same block.
void PackedRecord::pack(const Texts& texts) {
    qsizetype total = 0;
    bool wide = false;
    for (FieldView text : texts) {
        total += text.size();
        wide = wide || !fitsLatin1(text);
    }
    // A record whose texts are all empty has no block, so a block that exists holds at least one
    // character. The accessors and the comparison rely on this.
    if (total == 0) {
        m_block.reset();
        return;
    }
    auto block = allocate(total, wide);
    char* out = reinterpret_cast<char*>(block.get() + 1);
    quint32 end = 0;
    for (std::size_t f = 0; f < texts.size(); ++f) {
        // Ends count characters, not bytes, hence the factor 2 for a wide block. "Ada", "Li" and
        // an empty text give the ends 3, 5, 5: the second text starts at 3 and has length 5 - 3 =
        // 2.
        copyText(texts[f], out + std::size_t(end) * (wide ? 2 : 1), wide);
        end += quint32(texts[f].size());
        block->ends[f] = end;
    }
    m_block = std::move(block);
}

PackedRecord
PackedRecord::fromWindows1252(const std::array<QByteArrayView, AddressRecord::fieldCount>& fields,
                              QByteArrayView around) {
    PackedRecord record;
    Texts texts;
    // One scan of the whole record replaces one a field. Its length bytes are scanned too, so a
    // text of 130 bytes (0x82) can miss this shortcut; the check of each field below then still
    // gives the same block.
    if (!around.isEmpty() && !hasHighControlByte(around)) { // the common case
        for (std::size_t f = 0; f < fields.size(); ++f)
            texts[f] = QLatin1StringView(fields[f]);
        record.pack(texts);
        return record;
    }
    std::array<QString, AddressRecord::fieldCount> decoded; // only where Latin-1 would differ
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (hasHighControlByte(fields[f])) {
            decoded[f] = ::fromWindows1252(fields[f]);
            texts[f] = decoded[f];
        } else {
            texts[f] = QLatin1StringView(fields[f]);
        }
    }
    record.pack(texts);
    return record;
}

std::size_t PackedRecord::blockBytes() const {
    return sizeof(Header) + std::size_t(m_block->ends.back()) * (m_block->wide ? 2 : 1);
}

PackedRecord::PackedRecord(const PackedRecord& other) : m_identity(other.m_identity) {
    if (!other.m_block)
        return;
    // Two unique_ptrs now hold one block, so the deleter has to give up a reference, not free the
    // block outright. Relaxed order is enough, as other keeps the block alive meanwhile. The
    // identity is copied too, until giveIdentities tells the entries apart.
    other.m_block->references.fetch_add(1, std::memory_order_relaxed);
    m_block.reset(other.m_block.get());
}

PackedRecord& PackedRecord::operator=(const PackedRecord& other) {
    if (this != &other)
        *this = PackedRecord(other);
    return *this;
}

FieldView PackedRecord::view(Field field) const {
    if (!m_block)
        return {};
    const auto f = std::size_t(field);
    const quint32 start = startOf(f);
    const qsizetype length = m_block->ends[f] - start;
    if (m_block->wide)
        return QStringView(reinterpret_cast<const char16_t*>(characters()) + start, length);
    return QLatin1StringView(characters() + start, length);
}

// The texts follow each other with no separator, "Ada" and "Li" as "AdaLi", so a match found here
// can span two fields.
FieldView PackedRecord::allTexts() const {
    if (!m_block)
        return {};
    if (m_block->wide)
        return QStringView(reinterpret_cast<const char16_t*>(characters()), m_block->ends.back());
    return QLatin1StringView(characters(), m_block->ends.back());
}

QString PackedRecord::text(Field field) const {
    return view(field).toString();
}

AddressRecord PackedRecord::toRecord() const {
    AddressRecord record;
    if (!m_block)
        return record;
    for (std::size_t f = 0; f < AddressRecord::fields.size(); ++f)
        record.*AddressRecord::fields[f] = view(Field(f)).toString();
    return record;
}

void PackedRecord::store(const AddressRecord& record) {
    Texts texts;
    for (std::size_t f = 0; f < texts.size(); ++f)
        texts[f] = record.*AddressRecord::fields[f];
    pack(texts);
}

void PackedRecord::setText(Field field, QStringView text) {
    Texts texts;
    for (std::size_t f = 0; f < texts.size(); ++f)
        texts[f] = view(Field(f));
    texts[std::size_t(field)] = text;
    pack(texts); // reads the old block while it makes the new one
}

QString PackedRecord::listLine() const {
    const FieldView vn = view(Field::vn);
    const FieldView nn = view(Field::nn);
    QString line;
    line.reserve(vn.size() + 1 + nn.size());
    appendView(line, vn);
    line.append(u' ');
    appendView(line, nn);
    return line;
}

bool operator==(const PackedRecord& a, const PackedRecord& b) {
    if (a.m_block.get() == b.m_block.get())
        return true; // one block shared, or none on either side
    if (!a.m_block || !b.m_block)
        return false;
    // Equal texts always get the same width from pack, so a different width already means
    // different texts. The identity takes no part in the comparison.
    if (a.m_block->ends != b.m_block->ends || a.m_block->wide != b.m_block->wide)
        return false;
    // Leaves out the header, whose reference count may differ between equal records.
    const std::size_t bytes = a.blockBytes() - sizeof(PackedRecord::Header);
    return std::memcmp(a.characters(), b.characters(), bytes) == 0;
}

bool operator==(const PackedRecord& a, const AddressRecord& b) {
    for (std::size_t f = 0; f < AddressRecord::fields.size(); ++f) {
        if (a.view(Field(f)) != QStringView(b.*AddressRecord::fields[f]))
            return false;
    }
    return true;
}
