// The About box as the player opens it again and again: each opening gives back all it took.

#include "dialogs/about_dialog.h"
#include "tests/test_support.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Bytes of the heap in use now, or 0 where the C library does not say.
size_t HeapInUse()
{
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}
}  // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // Guards against memory kept for good by every opening: the icons of the box once added
    // two new pictures to Qt's picture cache each time (about 10 KB), which only filled up at
    // 10 MB. 200 openings, each shown for real and closed with Esc, may leave at most 1 KB
    // each on average, against noise from the allocator of a few dozen bytes.
    void openingAgainKeepsNoMemory()
    {
        if (HeapInUse() == 0) QSKIP("the C library does not report the heap in use");
        FreshConfig config;
        TestGame game;
        game.app->SetModalAnswerer(nullptr);   // the dialog runs its own modal loop, shown
        QString caption;
        int closed = 0;
        auto open = [&] {
            QTimer::singleShot(0, [&] {
                auto* about = qobject_cast<TAboutDialog*>(QApplication::activeModalWidget());
                if (!about) return;
                caption = about->windowTitle();
                QTest::keyClick(about, Qt::Key_Escape);
                ++closed;
            });
            game.Choose(CM_ABOUT);
        };
        // The first openings fill what is made once: fonts, styles, the icons themselves.
        for (int n = 0; n < 20; ++n) open();
        const size_t before = HeapInUse();
        const int objects = int(game.frame->findChildren<QObject*>().size());
        constexpr int Openings = 200;
        for (int n = 0; n < Openings; ++n) open();
        const size_t after = HeapInUse();

        QCOMPARE(closed, 20 + Openings);
        QCOMPARE(caption, QString("About Zentu"));
        QCOMPARE(int(game.frame->findChildren<QObject*>().size()), objects);
        const double perOpening = (double(after) - double(before)) / Openings;
        QVERIFY2(perOpening < 1024, qPrintable(QString("%1 bytes kept per opening").arg(perOpening)));
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
