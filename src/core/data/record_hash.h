#pragma once

#include "core/data/packed_record.h"

#include <cstdint>
#include <type_traits>

// A hash of all eleven fields, for finding entries by their content. A record and the
// same record packed hash alike: each character counts by its value, however it is held.
namespace record_hash_detail {

inline std::uint64_t mix(std::uint64_t h, std::uint32_t value) {
    return (h ^ value) * 0x100000001B3ULL; // FNV-1a, 64 bits
}

inline std::uint64_t fieldHash(FieldView text, std::uint64_t h) {
    if (text.isLatin1()) {
        for (char c : text.latin1())
            h = mix(h, static_cast<unsigned char>(c));
    } else {
        for (QChar c : text.utf16())
            h = mix(h, c.unicode());
    }
    return mix(h, 0x10000); // ends the field: no character has this value
}

} // namespace record_hash_detail

template <typename Record> size_t recordHash(const Record& record) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (int f = 0; f < AddressRecord::fieldCount; ++f) {
        if constexpr (std::is_same_v<Record, PackedRecord>)
            h = record_hash_detail::fieldHash(record.view(Field(f)), h);
        else
            h = record_hash_detail::fieldHash(QStringView(record[Field(f)]), h);
    }
    return size_t(h ^ (h >> 29));
}
