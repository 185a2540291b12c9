#include "ui/editor/storable_text_validator.h"

QValidator::State StorableTextValidator::validate(QString& input, int& pos) const {
    StorableText fitted = storableText(input);
    if (!fitted.changed())
        return Acceptable;
    // The caret stays behind what was typed before it.
    pos = int(storableText(QStringView(input).left(pos)).text.size());
    input = std::move(fitted.text);
    Q_EMIT refused(fitted.refused);
    return Acceptable;
}
