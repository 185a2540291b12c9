#pragma once

#include "core/data/address_record.h"
#include "core/data/codepage.h"
#include "support/bytes.h"

// An entry built by the names of its fields, for tests:
//     entry().vn("Ann").nn("Lee").email("a@b.de")
// is an AddressRecord, and .bytes() the same entry as a record of the data file.
class RecordBuilder {
public:
    RecordBuilder& vn(const QString& text) { return set(&AddressRecord::vn, text); }
    RecordBuilder& nn(const QString& text) { return set(&AddressRecord::nn, text); }
    RecordBuilder& tel(const QString& text) { return set(&AddressRecord::tel, text); }
    RecordBuilder& geb(const QString& text) { return set(&AddressRecord::geb, text); }
    RecordBuilder& ort(const QString& text) { return set(&AddressRecord::ort, text); }
    RecordBuilder& str(const QString& text) { return set(&AddressRecord::str, text); }
    RecordBuilder& land(const QString& text) { return set(&AddressRecord::land, text); }
    RecordBuilder& info(const QString& text) { return set(&AddressRecord::info, text); }
    RecordBuilder& email(const QString& text) { return set(&AddressRecord::email, text); }
    RecordBuilder& url(const QString& text) { return set(&AddressRecord::url, text); }
    RecordBuilder& bild(const QString& text) { return set(&AddressRecord::bild, text); }

    operator AddressRecord() const { return m_record; } // NOLINT: reads as the record it builds
    const AddressRecord& record() const { return m_record; }

    // The entry as one record of the data file, its texts in Windows-1252.
    QByteArray bytes() const {
        QList<QByteArray> fields;
        for (auto field : AddressRecord::fields)
            fields << toWindows1252(m_record.*field);
        return bytes::record(fields);
    }

private:
    RecordBuilder& set(QString AddressRecord::*field, const QString& text) {
        m_record.*field = text;
        return *this;
    }
    AddressRecord m_record;
};

inline RecordBuilder entry() {
    return {};
}
