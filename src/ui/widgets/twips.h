#pragma once

#include <QRect>

// Window geometry is given in twips (1/1440 inch); at 96 dots per inch a pixel is 15.
constexpr int twips(int value) {
    return (value + 7) / 15;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}
