// SPDX-License-Identifier: MIT
#include "gesture_table.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace mixer::testing {
namespace {

// Phrase words mapped to their enums. Button and modifier keys keep their trailing space or plus,
// and the empty key stands for no marking, so an optional regex group that did not match, captured
// as an empty string, reads as the left button or no modifier.
const QMap<QString, BarPart> kParts{{"up arrow", BarPart::UpArrow},
                                    {"track above", BarPart::TrackAbove},
                                    {"thumb", BarPart::Thumb},
                                    {"track below", BarPart::TrackBelow},
                                    {"down arrow", BarPart::DownArrow}};
const QMap<QString, Button> kButtons{
    {"", Button::Left}, {"middle ", Button::Middle}, {"right ", Button::Right}};
const QMap<QString, Modifier> kModifiers{{"", Modifier::None},
                                         {"Shift+", Modifier::Shift},
                                         {"Ctrl+", Modifier::Control},
                                         {"Alt+", Modifier::Alt}};
// Key names as they follow "key "; a name missing here sends the phrase on to the later patterns.
const QMap<QString, Key> kKeys{{"Up", Key::Up},          {"Down", Key::Down},
                               {"Page Up", Key::PageUp}, {"Page Down", Key::PageDown},
                               {"Home", Key::Home},      {"End", Key::End},
                               {"Tab", Key::Tab},        {"Shift+Tab", Key::BackTab}};

ChannelIndex channelNamed(const QString &name)
{
    for (const ChannelIndex c : {Red, Green, Blue}) {
        // The table's name is compared, ignoring case, with each channel's captionPrefix less its
        // final character.
        if (name.compare(QLatin1String(kChannels[c].captionPrefix.data(),
                                       qsizetype(kChannels[c].captionPrefix.size() - 1)),
                         Qt::CaseInsensitive) == 0)
            return c;
    }
    // An unknown bar name stops the whole test process rather than one row.
    qFatal("the gesture table names no bar %s", qPrintable(name));
}

// "1/2" or "2": a number of notches, down being negative.
double notchesOf(const QString &direction, const QString &amount)
{
    const QStringList parts = amount.split(QLatin1Char('/'));
    const double count = parts.size() == 2 ? parts[0].toDouble() / parts[1].toDouble()
                                           : (amount.isEmpty() ? 1 : amount.toDouble());
    return direction == QLatin1String("up") ? count : -count;
}

std::optional<Step> read(const QString &phrase)
{
    using Kind = Step::Kind;
    // Every pattern is anchored at both ends, so a phrase with words left over matches none of the
    // shorter patterns.
    const auto match = [&phrase](const char *pattern) {
        return QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(pattern))).match(phrase);
    };
    // The part names are joined as regex alternatives unescaped, which holds only while no part
    // name contains a regex symbol.
    const QString parts = QStringList(kParts.keys()).join(QLatin1Char('|'));
    Step step;
    step.phrase = phrase;
    QRegularExpressionMatch m;
    // value() never meets an unknown name here, since each capture comes from the same
    // alternatives.
    const auto partNamed = [](const QString &name) { return kParts.value(name); };
    if ((m = match(qPrintable(
             QStringLiteral("(Shift\\+|Ctrl\\+|Alt\\+)?(middle |right )?click (%1)").arg(parts))))
            .hasMatch()) {
        step.kind = Kind::Click;
        // For example "Shift+right click thumb" gives Shift, the right button and the thumb;
        // "click up arrow" leaves both optional groups empty, hence no modifier and the left
        // button.
        step.modifier = kModifiers.value(m.captured(1));
        step.button = kButtons.value(m.captured(2));
        step.part = partNamed(m.captured(3));
    } else if ((m = match(qPrintable(
                    QStringLiteral("right click (%1) while the left button holds it").arg(parts))))
                   .hasMatch()) {
        step.kind = Kind::RightClickWhileLeftHolds;
        step.part = partNamed(m.captured(1));
    } else if (phrase == QLatin1String("click the discs")) {
        step.kind = Kind::ClickDiscs;
    } else if ((m = match("key (.+)")).hasMatch() && kKeys.contains(m.captured(1))) {
        // A key phrase whose name is not in kKeys fails this branch and is tried against the
        // patterns below.
        step.kind = Kind::Key;
        step.key = kKeys.value(m.captured(1));
    } else if ((m = match("Tab to (red|green|blue)")).hasMatch()) {
        step.kind = Kind::TabTo;
        step.bar = channelNamed(m.captured(1));
    } else if ((m = match("wheel (up|down)( [0-9/]+)?( in one event)?(, scrolling twice as far)?"))
                   .hasMatch()) {
        step.kind = Kind::Wheel;
        // The amount is trimmed because its group keeps the leading space: "wheel down 1/2 in one
        // event" gives -0.5 notches with oneEvent set.
        step.notches = notchesOf(m.captured(1), m.captured(2).trimmed());
        step.oneEvent = !m.captured(3).isEmpty();
        step.fartherScroll = !m.captured(4).isEmpty();
    } else if ((m = match("trackpad (up|down) ([0-9/]+)")).hasMatch()) {
        step.kind = Kind::Trackpad;
        step.notches = notchesOf(m.captured(1), m.captured(2));
    } else if ((m = match("drag thumb to ([0-9]+)( and back)?")).hasMatch()) {
        // The optional "and back" alone picks the kind: "drag thumb to 3 and back" is DragAndBack
        // at 3.
        step.kind = m.captured(2).isEmpty() ? Kind::Drag : Kind::DragAndBack;
        step.position = m.captured(1).toInt();
    } else if ((m = match("press thumb and drag to ([0-9]+)")).hasMatch()) {
        step.kind = Kind::PressAndDrag;
        step.position = m.captured(1).toInt();
    } else if (phrase == QLatin1String("release the thumb")) {
        step.kind = Kind::ReleaseThumb;
    } else if ((m = match(qPrintable(QStringLiteral("hold (%1) to ([0-9]+)").arg(parts))))
                   .hasMatch()) {
        // "to" chooses HoldArrow and "at" HoldTrack; the part itself is not checked to be an arrow
        // or a track.
        step.kind = Kind::HoldArrow;
        step.part = partNamed(m.captured(1));
        step.position = m.captured(2).toInt();
    } else if ((m = match(qPrintable(QStringLiteral("hold (%1) at ([0-9]+)").arg(parts))))
                   .hasMatch()) {
        step.kind = Kind::HoldTrack;
        step.part = partNamed(m.captured(1));
        step.position = m.captured(2).toInt();
    } else if ((m = match(qPrintable(QStringLiteral("tap (%1)").arg(parts)))).hasMatch()) {
        step.kind = Kind::Tap;
        step.part = partNamed(m.captured(1));
    } else if ((m = match("finger drag thumb to ([0-9]+)")).hasMatch()) {
        step.kind = Kind::FingerDrag;
        step.position = m.captured(1).toInt();
    } else {
        // No pattern matched; rowOf keeps the phrase as unreadable so the row fails instead of the
        // whole table.
        return std::nullopt;
    }
    return step;
}

Positions positionsOf(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    // Any other count stops the process; an entry that is not a number reads as 0.
    if (array.size() != 3)
        qFatal("the gesture table gives a row's positions as three numbers");
    return {array[0].toInt(), array[1].toInt(), array[2].toInt()};
}

GestureRow rowOf(const QJsonObject &object)
{
    GestureRow row;
    row.name = object[QLatin1String("name")].toString();
    // The keys bar, start, focus and cannot may be left out; start then keeps GestureRow's default
    // of 10 on every bar.
    if (object.contains(QLatin1String("bar")))
        row.bar = channelNamed(object[QLatin1String("bar")].toString());
    if (object.contains(QLatin1String("start")))
        row.start = positionsOf(object[QLatin1String("start")]);
    for (const QJsonValue phrase : object[QLatin1String("input")].toArray()) {
        // Readable phrases become steps in order; each unreadable one overwrites unreadable, so
        // the last one is kept.
        if (const std::optional<Step> step = read(phrase.toString()))
            row.input.push_back(*step);
        else
            row.unreadable = phrase.toString();
    }
    row.positions = positionsOf(object[QLatin1String("positions")]);
    const Positions levels = positionsOf(object[QLatin1String("levels")]);
    for (const ChannelIndex c : {Red, Green, Blue}) {
        row.levels[c] = std::int16_t(levels[c]);
        // A missing caption reads as an empty string.
        row.captions[c] = object[QLatin1String("captions")].toArray()[c].toString();
    }
    // A row without "changes" gets -1, which stays distinct from a row that expects none.
    row.changes = object[QLatin1String("changes")].toInt(-1);
    for (const QJsonValue disc : object[QLatin1String("repainted")].toArray())
        row.repainted.push_back(channelNamed(disc.toString()));
    if (object.contains(QLatin1String("focus")))
        row.focus = channelNamed(object[QLatin1String("focus")].toString());
    const QJsonObject cannot = object[QLatin1String("cannot")].toObject();
    for (auto excuse = cannot.begin(); excuse != cannot.end(); ++excuse)
        row.cannot.insert(excuse.key(), excuse.value().toString());
    return row;
}

} // namespace

const std::vector<GestureRow> &gestureRows()
{
    // Built once, on the first call, in a function-local static, so every data function shares one
    // parse; a file that cannot be opened or parsed stops the process.
    static const std::vector<GestureRow> rows = [] {
        QFile file(QStringLiteral(GESTURE_TABLE));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the gesture table %s", GESTURE_TABLE);
        QJsonParseError error{};
        const QJsonDocument table = QJsonDocument::fromJson(file.readAll(), &error);
        // fromJson gives a null document on a parse error and fills error with the reason.
        if (table.isNull())
            qFatal("the gesture table is not JSON: %s", qPrintable(error.errorString()));
        std::vector<GestureRow> read;
        for (const QJsonValue row : table[QLatin1String("rows")].toArray())
            read.push_back(rowOf(row.toObject()));
        return read;
    }();
    return rows;
}

void addGestureRows(const QString &backend)
{
    QTest::addColumn<GestureRow>("row");
    for (const GestureRow &row : gestureRows()) {
        // Backend names in cannot must match `backend` exactly, case included, for a row to be
        // excused.
        if (!row.cannot.contains(backend)) {
            QTest::newRow(qPrintable(row.name)) << row;
        } else if (row.cannot.value(backend).trimmed().isEmpty()) {
            // Without a reason it would be left out silently: it runs, and fails saying so.
            GestureRow unexcused = row;
            unexcused.unreadable =
                QStringLiteral("(excused from %1 without a reason)").arg(backend);
            QTest::newRow(qPrintable(row.name)) << unexcused;
        } else {
            qInfo("not run on %s: \"%s\": %s", qPrintable(backend), qPrintable(row.name),
                  qPrintable(row.cannot.value(backend)));
        }
    }
}

} // namespace mixer::testing
