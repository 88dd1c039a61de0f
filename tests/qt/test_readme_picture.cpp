// SPDX-License-Identifier: MIT
// The README's picture is the window as the program draws it now. Only the labels' text may
// differ, since it depends on the fonts a machine has.

#include "mixer_window_fixture.h"
#include "start_picture.h"

#include <QTest>

class ReadmePictureTest : public QObject {
    Q_OBJECT

private slots:
    void pictureShowsTheWindowAsItIs();
};

void ReadmePictureTest::pictureShowsTheWindowAsItIs()
{
    const QImage readme =
        QImage(QStringLiteral(README_PICTURE)).convertToFormat(QImage::Format_RGB32);
    const QImage now = startPicture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(readme.size(), now.size());

    mixer::testing::MixerWindowFixture window;
    QVERIFY(window.open());
    QRegion fontDependent;
    for (const mixer::ChannelIndex c : {mixer::Red, mixer::Green, mixer::Blue})
        fontDependent += window.label(c).geometry();

    int differing = 0;
    for (int y = 0; y < now.height(); ++y) {
        for (int x = 0; x < now.width(); ++x)
            differing += !fontDependent.contains({x, y}) && readme.pixel(x, y) != now.pixel(x, y);
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ: run "
                                                       "'cmake --build build --target "
                                                       "readme-picture'")
                                            .arg(differing)));
}

QTEST_MAIN(ReadmePictureTest)
#include "test_readme_picture.moc"
