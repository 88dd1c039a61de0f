// SPDX-License-Identifier: MIT
// What the Windows program leaves behind under Wine: after a session of it worked with real
// input, nothing in the prefix's registry or its users' folders, and status 0 when its window is
// closed as a window manager closes it, whatever its command line said.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "bar_gestures.h"
#include "wine_window_fixture.h"

#include <X11/keysym.h>

using namespace mixer;
using namespace mixer::testing;

namespace {

// The files under a folder with their sizes and times of change, one line each.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator found(folder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QFileInfo file(found.next());
        files << QStringLiteral("%1 %2 %3")
                     .arg(file.filePath())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch());
    }
    files.sort();
    return files;
}

} // namespace

class WineLeavesNothingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void writesNothing();
    void closesWithStatusZero();

private:
    QStringList registryExport(const QString &key, const QDir &folder);

    WineWindowFixture m_wine;
    BarGestures m_bars{m_wine};
};

void WineLeavesNothingTest::initTestCase()
{
    QVERIFY2(QFileInfo::exists(kProgram),
             "build the Windows program first: scripts/build --windows");
    QVERIFY2(m_wine.start(QStringLiteral("1024x768x24")), qPrintable(m_wine.error()));
}

void WineLeavesNothingTest::cleanup()
{
    m_bars.stop();
    QVERIFY2(m_wine.endProgram(), "the program's window outlived it");
}

// A registry key as the running Wine server holds it: each key's name on a line of its own, and
// each value on a line led by its key's name, so that a line means the same wherever it stands and
// two exports compare as sets of lines.
QStringList WineLeavesNothingTest::registryExport(const QString &key, const QDir &folder)
{
    const QString file = folder.filePath(key + QStringLiteral(".reg"));
    if (!m_wine.wine().run(
            QStringLiteral("reg"),
            {QStringLiteral("export"), key, WineSession::windowsPath(file), QStringLiteral("/y")}))
        return {QStringLiteral("reg export %1 failed: %2").arg(key, m_wine.wine().error())};
    QFile exported(file);
    if (!exported.open(QIODevice::ReadOnly))
        return {QStringLiteral("no export of %1").arg(key)};
    const QByteArray bytes = exported.readAll();
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    QStringList lines;
    QString section;
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'['))
            section = trimmed;
        if (!trimmed.isEmpty())
            lines << (trimmed == section ? section : section + QStringLiteral(" ") + trimmed);
    }
    return lines;
}

// The program reads and writes no settings: after a session of it the prefix's registry, as the
// running Wine server holds it, and its users' folders are as they were. The first window program
// of a server makes Wine add entries of its own for the display: an empty window goes first. And
// Wine makes an empty key under its Temporary System Parameters when a program first reads a
// setting of that group (the mouse's double-click time, say), where Windows makes nothing; a
// value there would be a change of the desktop's settings, and counts.
void WineLeavesNothingTest::writesNothing()
{
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    const QDir folder(exports.path());
    const QString users = m_wine.wine().prefix() + QStringLiteral("/drive_c/users");
    const auto snapshot = [&] {
        QStringList state = filesUnder(users);
        for (const QString key : {"HKCU", "HKLM"})
            state += registryExport(key, folder);
        return state;
    };
    QVERIFY(m_wine.startWindow(kEmptyWindow));
    m_wine.click(10, 10);
    m_wine.key(XK_Down);
    QVERIFY(m_wine.closeProgram() && m_wine.endProgram());
    const QStringList before = snapshot();
    QVERIFY(before.size() > 1000);

    QVERIFY(m_bars.start());
    QVERIFY(m_bars.perform(Red, BarGestures::key(Key::Down)));
    QVERIFY(m_bars.perform(Green, BarGestures::tabTo(Green)));
    QVERIFY(m_bars.perform(Green, BarGestures::click(BarPart::TrackBelow)));
    QVERIFY(m_wine.closeProgram());
    QCOMPARE(m_wine.program().exitCode(), 0);
    QVERIFY(m_wine.endProgram());

    const QStringList after = snapshot();
    const QSet<QString> beforeSet(before.begin(), before.end());
    const QSet<QString> afterSet(after.begin(), after.end());
    QStringList differences;
    for (const QString &line : beforeSet - afterSet)
        differences << "gone: " + line;
    for (const QString &line : afterSet - beforeSet) {
        if (!line.startsWith(QStringLiteral(
                "[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters")) ||
            !line.endsWith(u']'))
            differences << "new: " + line;
    }
    differences.sort();
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
}

void WineLeavesNothingTest::closesWithStatusZero()
{
    // The command line is ignored.
    QVERIFY(m_wine.startProgram(kProgram, {QStringLiteral("/?"), QStringLiteral("--help")}));
    QVERIFY(m_wine.showsLevels(kFullLevels));
    QVERIFY(m_wine.closeProgram());
    QCOMPARE(m_wine.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_wine.program().exitCode(), 0);
}

QTEST_GUILESS_MAIN(WineLeavesNothingTest)
#include "test_wine_leaves_nothing.moc"
