// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QString>

class QAccessibleInterface;

// Two things Qt 6.4's AT-SPI bridge (Debian 12) cannot carry: it answers every object's
// attributes with an empty set, so a screen reader never hears a value's words ("valuetext"),
// and it sends a description change without its text, so a screen reader has nothing to speak.
// Both are added here, beside the bridge, on its own connection to the accessibility bus;
// without a bus they do nothing.
namespace platform::atspi {

// An accessible with object attributes.
class ObjectAttributes {
public:
    virtual QMap<QString, QString> objectAttributes() const = 0;

protected:
    ~ObjectAttributes() = default;
};

// From now on, answers a screen reader that asks for the attributes of an accessible that has
// them. The bridge still answers after us with its empty set, which the asker, already
// answered, drops.
void answerObjectAttributes();

// Has a screen reader speak the words for an accessible with focus. A description change is the
// one event Orca 43 speaks with words of the program's choosing; the accessible's description
// itself stays as it is.
void announce(QAccessibleInterface *accessible, const QString &words);

} // namespace platform::atspi
