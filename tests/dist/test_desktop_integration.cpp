// SPDX-License-Identifier: MIT
// What the desktop sees of the program: its icon files, its name, version and window icon, and
// its desktop entry and metainfo, which software centres and menus read side by side.

#include "application.h"
#include "application_info.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <set>

namespace {

// The build supplies these three paths as macros; kId names every icon file and is also the
// desktop file name the application must report.
const QString kIconDir = QStringLiteral(ICON_DIR);
const QString kDesktopEntry = QStringLiteral(DESKTOP_ENTRY);
const QString kMetainfo = QStringLiteral(METAINFO);
const QString kId = QString::fromLatin1(platform::qt::application::kId);

// A missing or unreadable file gives an empty array, so the checks that use it fail, not this
// helper.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Little-endian, as .ico stores it: bytes 0x34 then 0x12 at `at` give 0x1234. Each byte goes
// through quint8 first so that a negative char does not spread its sign; at + 1 must lie inside
// data.
quint16 word(const QByteArray &data, qsizetype at)
{
    return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8);
}

quint32 dword(const QByteArray &data, qsizetype at)
{
    // The low word comes first: bytes 01 00 02 00 give 0x00020001.
    return quint32(word(data, at)) | quint32(word(data, at + 2)) << 16;
}

// The primaries, their pairwise mixtures and white, at full level.
const std::set<QRgb> kMixColors = {qRgb(255, 0, 0),    qRgb(0, 255, 0),   qRgb(0, 0, 255),
                                   qRgb(255, 255, 0),  qRgb(255, 0, 255), qRgb(0, 255, 255),
                                   qRgb(255, 255, 255)};

} // namespace

class DesktopIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void iconGroupHoldsThreeImages_data();
    void iconGroupHoldsThreeImages();
    void themeIconsShowTheMix_data();
    void themeIconsShowTheMix();
    void scalableIconShowsTheMix();
    void applicationTellsItsNameVersionAndIcon();
    void desktopEntryAndMetainfoShareCategories();
};

// Each row names a directory entry by index and the width, colour count and bit depth it must
// declare; two colours take 1 bit a pixel, sixteen take 4.
void DesktopIntegrationTest::iconGroupHoldsThreeImages_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("colors");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::newRow("32 x 32, two colours") << 0 << 32 << 2 << 1;
    QTest::newRow("32 x 32, sixteen colours") << 1 << 32 << 16 << 4;
    QTest::newRow("16 x 16, sixteen colours") << 2 << 16 << 16 << 4;
}

// Reads the .ico directory byte by byte, then has Qt decode the same image.
void DesktopIntegrationTest::iconGroupHoldsThreeImages()
{
    QFETCH(int, entry);
    QFETCH(int, side);
    QFETCH(int, colors);
    QFETCH(int, bitsPerPixel);
    const QString path = kIconDir + "/" + kId + ".ico";
    const QByteArray ico = readAll(path);
    // The six-byte header holds a reserved zero, the type and the number of images, which must be
    // three.
    QVERIFY(ico.size() > 6);
    QCOMPARE(word(ico, 0), 0);
    QCOMPARE(word(ico, 2), 1); // an icon, not a cursor
    QCOMPARE(word(ico, 4), 3);

    // Entries are 16 bytes each after the 6-byte header, so entry 2 starts at byte 38. Each holds
    // width, height, colour count, a reserved byte, planes, bit depth, then the image's size and
    // its offset in the file.
    const qsizetype at = 6 + 16 * entry;
    QCOMPARE(quint8(ico[at]), side);
    QCOMPARE(quint8(ico[at + 1]), side);
    QCOMPARE(quint8(ico[at + 2]), colors);
    QCOMPARE(word(ico, at + 4), 1); // planes
    QCOMPARE(word(ico, at + 6), bitsPerPixel);
    const quint32 size = dword(ico, at + 8);
    const quint32 offset = dword(ico, at + 12);
    QVERIFY(offset + size <= quint32(ico.size()));
    // The image begins with a bitmap info header whose bit depth sits 14 bytes in, after its own
    // size, width, height and planes.
    QCOMPARE(word(ico, qsizetype(offset) + 14), bitsPerPixel); // the bitmap's own header agrees

    QImageReader reader(path, "ico");
    QCOMPARE(reader.imageCount(), 3);
    QVERIFY(reader.jumpToImage(entry));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(side, side));
    // Only the four-bit images are searched for all seven mix colours, since two colours cannot
    // show them. Alpha is forced to full so that a pixel compares by its RGB alone.
    if (colors == 16) { // the full-colour images show every mixture
        std::set<QRgb> seen;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                seen.insert(image.pixel(x, y) | 0xFF000000u);
        }
        for (const QRgb color : kMixColors)
            QVERIFY2(seen.count(color), qPrintable(QColor(color).name()));
    }
}

void DesktopIntegrationTest::themeIconsShowTheMix_data()
{
    QTest::addColumn<int>("side");
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", side, side) << side;
}

void DesktopIntegrationTest::themeIconsShowTheMix()
{
    QFETCH(int, side);
    const QImage image(
        QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(kIconDir).arg(side).arg(kId));
    QCOMPARE(image.size(), QSize(side, side));
    // Pixels are counted by exact ARGB here, so only fully opaque pixels can match a mix colour.
    if (side < 48)
        return; // small sizes are mostly edge
    // Each mix colour must cover more than one percent of the image: at 48 pixels a side that is
    // more than 2304 / 100, which is 23 pixels.
    std::map<QRgb, int> count;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            ++count[image.pixel(x, y)];
    }
    for (const QRgb color : kMixColors)
        QVERIFY2(count[color] > side * side / 100, qPrintable(QColor(color).name()));
}

void DesktopIntegrationTest::scalableIconShowsTheMix()
{
    // The fill of each path element is collected; the set must equal the seven mix colours
    // exactly, so a missing colour or an extra one fails.
    const QByteArray svg = readAll(kIconDir + "/hicolor/scalable/apps/" + kId + ".svg");
    QXmlStreamReader xml(svg);
    std::set<QRgb> fills;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("path"))
            fills.insert(QColor(xml.attributes().value("fill")).rgb());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(fills, kMixColors);
}

void DesktopIntegrationTest::applicationTellsItsNameVersionAndIcon()
{
    // Both setup functions are called here, then their effects are read back; the window icon must
    // offer at least the four sizes listed and may offer more.
    platform::qt::describeApplication();
    platform::qt::setWindowIcon();
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    QCOMPARE(QApplication::desktopFileName(), kId);
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (const int side : {16, 32, 48, 64})
        QVERIFY(sizes.contains(QSize(side, side)));
}

void DesktopIntegrationTest::desktopEntryAndMetainfoShareCategories()
{
    // The multiline option lets ^ and $ match at each line of the entry; the first Categories line
    // is taken, and split on semicolons with empty items dropped, so a trailing semicolon adds
    // nothing.
    const QRegularExpression line(QStringLiteral("^Categories=(.*)$"),
                                  QRegularExpression::MultilineOption);
    const auto entry = line.match(QString::fromUtf8(readAll(kDesktopEntry)));
    QVERIFY2(entry.hasMatch(), "the desktop entry has no categories");
    QStringList entryCategories = entry.captured(1).split(u';', Qt::SkipEmptyParts);
    entryCategories.sort();

    QStringList metainfoCategories;
    // Every category element anywhere in the metainfo counts. Both lists are sorted so their order
    // does not matter, but a repeated category in one list still fails the comparison.
    QXmlStreamReader xml(readAll(kMetainfo));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("category"))
            metainfoCategories.append(xml.readElementText());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    metainfoCategories.sort();
    QCOMPARE(metainfoCategories, entryCategories);
}

QTEST_MAIN(DesktopIntegrationTest)
#include "test_desktop_integration.moc"
