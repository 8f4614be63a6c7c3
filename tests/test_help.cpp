// The help viewer: requests by keyword and index reach their topics in the right window, the
// secondary "picture" window, closing, failures, and the help pages' own links and pictures.
#include "platform/help_engine.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

namespace {

struct SinkCall {
    QWidget* owner;
    QString text;
    QString caption;
};

// Every link and picture name of the page a viewer shows.
void CollectPage(const QTextDocument* document, QStringList& links, QStringList& pictures)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty() && !links.contains(format.anchorHref()))
                links << format.anchorHref();
            if (format.isImageFormat()) pictures << format.toImageFormat().name();
        }
    }
}

}  // namespace

class TestHelp : public QObject {
    Q_OBJECT

    THelpEngine& engine = THelpEngine::Instance();
    QWidget* owner = nullptr;
    std::vector<SinkCall> sinkCalls;

    THelpWindow* Main() const { return engine.MainWindow(); }
    THelpWindow* Picture() const { return engine.SecondaryWindow(QStringLiteral("picture")); }
    QString PageText(const THelpWindow* window) const { return window->Browser()->toPlainText(); }

private slots:
    void initTestCase()
    {
        owner = new QWidget;
        owner->setWindowTitle(QStringLiteral("owner"));
        owner->resize(200, 200);
        owner->show();
    }
    void init()
    {
        sinkCalls.clear();
        THelpEngine::SetMessageSink([this](QWidget* o, const QString& text, const QString& caption) {
            sinkCalls.push_back({o, text, caption});
        });
    }
    void cleanup()
    {
        WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_QUIT);
        THelpEngine::SetMessageSink({});
    }
    void cleanupTestCase() { delete owner; }

    // Guards against a keyword reaching the wrong topic, the wrong window, or failing because of
    // the case of the file, window or keyword name.
    void keywordReachesTopic_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("inPicture");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("phrase");

        QTest::newRow("keys") << "ZENTU.HLP" << "keys" << false << "keys" << "Zentu Help - Keyboard" << "Ctrl+Keypad 7";
        QTest::newRow("commands") << "ZENTU.HLP" << "commands" << false << "commands" << "Zentu Help - Commands" << "Puzzle menu";
        QTest::newRow("procedures") << "ZENTU.HLP" << "procedures" << false << "procedures" << "Zentu Help - How to Play" << "Which dials turn";
        QTest::newRow("view") << "ZENTU.HLP" << "view" << false << "view" << "Zentu Help - Views" << "The view menu";
        QTest::newRow("Autosolver") << "ZENTU.HLP>picture" << "Autosolver" << true << "autosolver" << "Zentu Help - Autosolver" << "Ctrl+Shift";
        QTest::newRow("Presetting") << "ZENTU.HLP>picture" << "Presetting" << true << "presetting" << "Zentu Help - Preset Mode" << "Abort";
        QTest::newRow("upper-case keyword") << "ZENTU.HLP" << "KEYS" << false << "keys" << "Zentu Help - Keyboard" << "Ctrl+Keypad 7";
        QTest::newRow("mixed-case file and window") << "Zentu.Hlp>PICTURE" << "autosolver" << true << "autosolver" << "Zentu Help - Autosolver" << "Ctrl+Shift";
        QTest::newRow("lower-case file") << "zentu.hlp" << "Procedures" << false << "procedures" << "Zentu Help - How to Play" << "Which dials turn";
        QTest::newRow("index keyword") << "ZENTU.HLP" << "hall of fame" << false << "procedures" << "Zentu Help - How to Play" << "fewest moves";
        // The solver that plays par is Optimal Solve; the words "Fewest Moves" name the record.
        QTest::newRow("Optimal Solve") << "ZENTU.HLP" << "Optimal Solve" << false << "optimal" << "Zentu Help - Optimal Solve" << "Ctrl+O";
        QTest::newRow("Par") << "ZENTU.HLP" << "Par" << false << "optimal" << "Zentu Help - Optimal Solve" << "least number of moves";
        QTest::newRow("zentu-solve") << "ZENTU.HLP" << "zentu-solve" << false << "optimal" << "Zentu Help - Optimal Solve" << "zentu-solve --saved";
        QTest::newRow("Fewest Moves is the record") << "ZENTU.HLP" << "Fewest Moves" << false << "commands" << "Zentu Help - Commands" << "42 by Anna";
        // What bars a record is a solver's turn, not only its moves: Go on a solved puzzle does.
        QTest::newRow("records and solvers") << "ZENTU.HLP" << "Optimal Solve" << false << "optimal" << "Zentu Help - Optimal Solve" << "even when the solver found nothing to move";
        QTest::newRow("the menu's key") << "ZENTU.HLP" << "keys" << false << "keys" << "Zentu Help - Keyboard" << "Optimal Solve: open the solver";
    }
    void keywordReachesTopic()
    {
        QFETCH(QString, file);
        QFETCH(QString, keyword);
        QFETCH(bool, inPicture);
        QFETCH(QString, topic);
        QFETCH(QString, title);
        QFETCH(QString, phrase);

        QVERIFY(WinHelp(owner, file, HELP_KEY, keyword));
        THelpWindow* shown = inPicture ? Picture() : Main();
        QVERIFY(shown);
        QCOMPARE(inPicture ? Main() : Picture(), nullptr);
        QVERIFY(shown->isVisible());
        QVERIFY(shown->isWindow());
        QCOMPARE(shown->TopicId(), topic);
        QCOMPARE(shown->windowTitle(), title);
        QVERIFY2(PageText(shown).contains(phrase), qPrintable(PageText(shown).left(200)));
        QVERIFY(sinkCalls.empty());
    }

    // Guards against the index request showing anything but the file's contents, and against a
    // new viewer being made for each request.
    void indexShowsContentsInOneViewer()
    {
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_INDEX));
        QPointer<THelpWindow> viewer = Main();
        QVERIFY(viewer);
        QCOMPARE(viewer->TopicId(), QStringLiteral("contents"));
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Zentu Help - Contents"));

        QVERIFY(WinHelp(owner, QStringLiteral("WINHELP.HLP"), HELP_INDEX));
        QCOMPARE(Main(), viewer.data());
        QCOMPARE(viewer->TopicId(), QStringLiteral("using"));
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Help - Using Help"));

        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_KEY, QStringLiteral("keys")));
        QCOMPARE(Main(), viewer.data());
        QCOMPARE(viewer->TopicId(), QStringLiteral("keys"));
        QVERIFY(viewer->BackButton()->isEnabled());
        QVERIFY(viewer->Back());
        QCOMPARE(viewer->TopicId(), QStringLiteral("using"));
    }

    // Guards against a ">picture" request replacing the main viewer's page, against the picture
    // window not being smaller, and against a new picture window for each request.
    void pictureWindowLeavesMainViewerAlone()
    {
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_KEY, QStringLiteral("keys")));
        THelpWindow* main = Main();
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP>picture"), HELP_KEY, QStringLiteral("Autosolver")));
        QPointer<THelpWindow> picture = Picture();
        QVERIFY(picture);
        QVERIFY(picture != main);
        QCOMPARE(Main(), main);
        QCOMPARE(main->TopicId(), QStringLiteral("keys"));
        QVERIFY(!main->BackButton()->isEnabled());   // nothing was added to its history
        QVERIFY(picture->isVisible() && main->isVisible());
        QVERIFY(picture->width() < main->width());
        QVERIFY(picture->height() < main->height());
        QVERIFY(picture->IsSecondary());

        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP>picture"), HELP_KEY, QStringLiteral("Presetting")));
        QCOMPARE(Picture(), picture.data());
        QCOMPARE(picture->TopicId(), QStringLiteral("presetting"));
        QCOMPARE(main->TopicId(), QStringLiteral("keys"));

        // A link in the picture window opens in the main viewer; the picture keeps its topic.
        QVERIFY(picture->FollowLink(QUrl(QStringLiteral("procedures.html#records"))));
        QCOMPARE(main->TopicId(), QStringLiteral("procedures"));
        QCOMPARE(picture->TopicId(), QStringLiteral("presetting"));
    }

    // Guards against help windows surviving HELP_QUIT, or a closed viewer being used again.
    void quitClosesEveryWindow()
    {
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_INDEX));
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP>picture"), HELP_KEY, QStringLiteral("Presetting")));
        QPointer<THelpWindow> main = Main();
        QPointer<THelpWindow> picture = Picture();
        QVERIFY(main && picture);

        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_QUIT));
        QVERIFY(!main);
        QVERIFY(!picture);
        QCOMPARE(Main(), nullptr);
        QCOMPARE(Picture(), nullptr);
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_QUIT));   // nothing open: no harm

        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_KEY, QStringLiteral("view")));
        QVERIFY(Main());
        QCOMPARE(Main()->TopicId(), QStringLiteral("view"));

        // Closing a viewer by hand releases it as well, and a request right after the close
        // gets a new window rather than the one about to be deleted.
        main = Main();
        main->close();
        QCOMPARE(Main(), nullptr);
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_KEY, QStringLiteral("keys")));
        QPointer<THelpWindow> next = Main();
        QVERIFY(next && next != main);
        QTRY_VERIFY(!main);
        QVERIFY(next && next->isVisible());
    }

    // Guards against a keyword's anchor being ignored: the topic opens at that section.
    void anchorKeywordOpensAtSection()
    {
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_KEY, QStringLiteral("procedures")));
        QCOMPARE(Main()->Browser()->verticalScrollBar()->value(), 0);
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_KEY, QStringLiteral("Hall of Fame")));
        QCOMPARE(Main()->TopicId(), QStringLiteral("procedures"));
        QVERIFY(Main()->Browser()->verticalScrollBar()->value() > 0);
        const QTextCursor top = Main()->Browser()->cursorForPosition(QPoint(10, 10));
        QVERIFY2(top.block().text().contains(QStringLiteral("Hall of Fame")), qPrintable(top.block().text()));
    }

    // Guards against a crash or a silent success on a keyword that has no topic.
    void unknownKeywordShowsMessage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("inPicture");
        QTest::newRow("main viewer") << "ZENTU.HLP" << false;
        QTest::newRow("picture window") << "ZENTU.HLP>picture" << true;
    }
    void unknownKeywordShowsMessage()
    {
        QFETCH(QString, file);
        QFETCH(bool, inPicture);
        QVERIFY(!WinHelp(owner, file, HELP_KEY, QStringLiteral("no such thing")));
        THelpWindow* shown = inPicture ? Picture() : Main();
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->TopicId(), QString());
        QVERIFY(PageText(shown).contains(QStringLiteral("No help topic is named \"no such thing\"")));
        QVERIFY(sinkCalls.empty());
    }

    // Guards against a missing help file passing unnoticed or opening an empty viewer.
    void missingFileReportedThroughSink_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<QString>("named");
        QTest::newRow("index") << "NOSUCH.HLP" << unsigned(HELP_INDEX) << "NOSUCH.HLP";
        QTest::newRow("keyword in picture") << "nosuch.hlp>picture" << unsigned(HELP_KEY) << "nosuch.hlp";
        QTest::newRow("folders in the name") << "../zentu/x.hlp" << unsigned(HELP_INDEX) << "../zentu/x.hlp";
    }
    void missingFileReportedThroughSink()
    {
        QFETCH(QString, file);
        QFETCH(unsigned, command);
        QFETCH(QString, named);
        QVERIFY(!WinHelp(owner, file, command, QStringLiteral("keys")));
        QCOMPARE(sinkCalls.size(), size_t(1));
        QCOMPARE(sinkCalls[0].owner, owner);
        QVERIFY2(sinkCalls[0].text.contains(named), qPrintable(sinkCalls[0].text));
        QVERIFY(!sinkCalls[0].caption.isEmpty());
        QCOMPARE(Main(), nullptr);
        QCOMPARE(Picture(), nullptr);
    }

    // Guards against malformed requests crashing, opening windows or reporting errors.
    void invalidRequestsFail_data()
    {
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<QString>("file");
        QTest::addColumn<unsigned>("command");
        QTest::newRow("no window") << false << "ZENTU.HLP" << unsigned(HELP_INDEX);
        QTest::newRow("no window, quit") << false << "ZENTU.HLP" << unsigned(HELP_QUIT);
        QTest::newRow("unknown command") << true << "ZENTU.HLP" << 0x999u;
        QTest::newRow("command zero") << true << "ZENTU.HLP" << 0u;
        QTest::newRow("no file name") << true << "" << unsigned(HELP_INDEX);
        QTest::newRow("window name only") << true << ">picture" << unsigned(HELP_KEY);
    }
    void invalidRequestsFail()
    {
        QFETCH(bool, withWindow);
        QFETCH(QString, file);
        QFETCH(unsigned, command);
        QVERIFY(!WinHelp(withWindow ? owner : nullptr, file, command, QStringLiteral("keys")));
        QCOMPARE(Main(), nullptr);
        QCOMPARE(Picture(), nullptr);
        QVERIFY(sinkCalls.empty());
    }

    // Guards against an empty keyword counting as found; the player is offered the index.
    void emptyKeywordOffersIndex()
    {
        QVERIFY(!WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_KEY, QString()));
        QVERIFY(Main());
        QCOMPARE(Main()->TopicTitle(), QStringLiteral("Index"));
        QVERIFY(PageText(Main()).contains(QStringLiteral("Hall of Fame")));
    }

    // An undeclared window name falls back to the main viewer rather than failing.
    void undeclaredWindowUsesMainViewer()
    {
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP>nosuchwindow"), HELP_KEY, QStringLiteral("keys")));
        QVERIFY(Main());
        QCOMPARE(Main()->TopicId(), QStringLiteral("keys"));
        QCOMPARE(engine.SecondaryWindow(QStringLiteral("nosuchwindow")), nullptr);
    }

    // Guards against broken navigation: links within and across help files, Back, Contents,
    // Index and the keys for Back.
    void linksButtonsAndBack()
    {
        QVERIFY(WinHelp(owner, QStringLiteral("ZENTU.HLP"), HELP_INDEX));
        THelpWindow* viewer = Main();
        QVERIFY(!viewer->BackButton()->isEnabled());
        QVERIFY(!viewer->Back());

        emit viewer->Browser()->anchorClicked(QUrl(QStringLiteral("keys.html")));   // as a click does
        QCOMPARE(viewer->TopicId(), QStringLiteral("keys"));
        QVERIFY(viewer->FollowLink(QUrl(QStringLiteral("WINHELP.HLP"))));
        QCOMPARE(viewer->TopicId(), QStringLiteral("using"));
        QCOMPARE(viewer->File(), engine.File(QStringLiteral("winhelp.hlp")));

        QVERIFY(viewer->Back());
        QCOMPARE(viewer->TopicId(), QStringLiteral("keys"));
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Zentu Help - Keyboard"));

        viewer->IndexButton()->click();
        QCOMPARE(viewer->TopicTitle(), QStringLiteral("Index"));
        QVERIFY(PageText(viewer).contains(QStringLiteral("Autosolver")));
        QVERIFY(viewer->FollowLink(QUrl(QStringLiteral("autosolver.html"))));
        QCOMPARE(viewer->TopicId(), QStringLiteral("autosolver"));

        viewer->ContentsButton()->click();
        QCOMPARE(viewer->TopicId(), QStringLiteral("contents"));
        QVERIFY(QTest::qWaitForWindowActive(viewer));   // the Back keys belong to the active window
        QTest::keyClick(viewer->Browser(), Qt::Key_Backspace);
        QCOMPARE(viewer->TopicId(), QStringLiteral("autosolver"));
        QTest::keyClick(viewer->Browser(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(viewer->TopicTitle(), QStringLiteral("Index"));

        // A link to nowhere says so in the viewer, and Back leaves the message again.
        QVERIFY(!viewer->FollowLink(QUrl(QStringLiteral("nowhere.html"))));
        QCOMPARE(viewer->TopicId(), QString());
        QVERIFY(PageText(viewer).contains(QStringLiteral("nowhere.html")));
        QVERIFY(viewer->Back());
        QCOMPARE(viewer->TopicTitle(), QStringLiteral("Index"));
        // A missing section still opens its topic, but the link counts as broken.
        QVERIFY(!viewer->FollowLink(QUrl(QStringLiteral("procedures.html#nosuch"))));
        QCOMPARE(viewer->TopicId(), QStringLiteral("procedures"));
    }

    // Guards against help pages with broken links, missing anchors, missing pictures, keywords
    // that lead nowhere, and topics listed in an index but missing from the program.
    void everyPageLinkPictureAndKeywordResolves_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("ZENTU.HLP") << "ZENTU.HLP";
        QTest::newRow("WINHELP.HLP") << "WINHELP.HLP";
    }
    void everyPageLinkPictureAndKeywordResolves()
    {
        QFETCH(QString, file);
        const THelpFile* help = engine.File(file);
        QVERIFY(help);
        QVERIFY(!help->title.isEmpty());
        QVERIFY(!help->styleSheet.isEmpty());
        QVERIFY(!help->keywords.empty());

        QVERIFY(WinHelp(owner, file, HELP_INDEX));
        THelpWindow* viewer = Main();
        for (const auto& [id, topic] : help->topics) {
            QVERIFY2(viewer->ShowTopic(*help, id), qPrintable(id));
            QVERIFY2(!topic.title.isEmpty(), qPrintable(id));
            QVERIFY2(PageText(viewer).startsWith(topic.title), qPrintable(id));   // heading matches the title
            QStringList links, pictures;
            CollectPage(viewer->Browser()->document(), links, pictures);
            for (const QString& picture : pictures)
                QVERIFY2(QFile::exists(QUrl(picture).scheme() == u"qrc" ? u':' + QUrl(picture).path() : picture),
                         qPrintable(id + u' ' + picture));
            for (const QString& link : links) {
                viewer->ShowTopic(*help, id);
                QVERIFY2(viewer->FollowLink(QUrl(link)), qPrintable(id + u' ' + link));
            }
        }
        for (const THelpFile::Keyword& keyword : help->keywords)
            QVERIFY2(WinHelp(owner, file, HELP_KEY, keyword.text), qPrintable(keyword.text));
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
