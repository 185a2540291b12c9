#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn at run time.
namespace pictures {

QPixmap background(QSize size);       // main window
QPixmap splashBackground(QSize size); // light above for the version, dark below for the status
QIcon addEntry();
QIcon removeEntry();
QIcon search();
QIcon menu();
QIcon exitProgram();
QIcon appIcon();
QIcon assignPhoto(); // camera
QIcon viewPhoto();   // framed picture
QIcon stepDays();
QIcon dataFile();  // a disk with a folder
QIcon telephone(); // up and down: left button more, right button fewer

} // namespace pictures
