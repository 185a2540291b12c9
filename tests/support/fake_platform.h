#pragma once

#include "platform/platform.h"

#include <QStringList>

// A platform for tests: a fixed data folder and date, and a record of what was asked.
class FakePlatform : public Platform {
public:
    explicit FakePlatform(QString dataDir = {}) : dataDir(std::move(dataDir)) {}

    QString dataDirectory() override { return dataDir; }
    bool fileExists(const QString& path) override;
    bool deleteFile(const QString& path) override;
    QDate today() override { return todayDate; }
    QString shortDateText(const QDate& date) override;

    QString dataDir;
    QDate todayDate{2026, 12, 16};
    QStringList deletedFiles;
};
