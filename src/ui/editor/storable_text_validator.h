#pragma once

#include "core/data/storable_text.h"

#include <QValidator>

// Keeps a line edit to what the address file can hold: a character it cannot hold is
// replaced by its plain form or left out as it is typed, pasted or composed, and
// refused() tells the editor so it can show the person why.
class StorableTextValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

Q_SIGNALS:
    void refused(const QList<RefusedCharacter>& characters) const;
};
