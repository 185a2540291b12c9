#pragma once

#include "platform/platform.h"

// The platform on a Linux desktop, through Qt.
class QtPlatform : public Platform {
public:
    QString dataDirectory() override;
    bool fileExists(const QString& path) override;
    bool deleteFile(const QString& path) override;
    QDate today() override;
    QString shortDateText(const QDate& date) override;
};
