#pragma once

#include "core/data/address_table.h"

#include <QStringList>

// One field of every entry, in table order.
QStringList column(const AddressTable& table, QString AddressRecord::*field);
