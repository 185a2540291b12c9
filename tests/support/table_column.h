#pragma once

#include "app/address_table.h"

#include <QStringList>

// One field of every entry, in table order.
QStringList column(const AddressTable& table, QString AddressRecord::*field);
