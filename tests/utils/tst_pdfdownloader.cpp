#include "appdir.h"
#include "simulator.h"
#include "utils/pdfdownloader.h"
#include "utils/raven.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestPdfDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageCountOf_data();
    void pageCountOf();
    void pageFiles_data();
    void pageFiles();
    void secondRequestComesFromDisk();
    void damagedCopyIsFetchedAnew_data();
    void damagedCopyIsFetchedAnew();
    void failureEndsInError_data();
    void failureEndsInError();
    void cancelDuringDownload_data();
    void cancelDuringDownload();

private:
    QString pdfUrl(int pages) const
    {
        return simulator.baseUrl() + QStringLiteral("/_sim/pdf?pages=%1").arg(pages);
    }
    QString tempPath() const { return programFolder->path() + QStringLiteral("/temp"); }
    QStringList tempFiles() const { return QDir(tempPath()).entryList(QDir::Files, QDir::Name); }
    // Waits for the one signal that ends a request.
    bool fetch(PDFDownloader& downloader, const QString& url, const QString& stem);
    QStringList reportsOfDownloader();

    Simulator simulator;
    std::unique_ptr<QTemporaryDir> programFolder;
};

namespace {

const QString pdfPath = QStringLiteral("/_sim/pdf");
const QString storePath = QStringLiteral("/api/16/store/");

QStringList pageNames(const QString& stem, int count)
{
    if (count == 1)
        return {stem + QStringLiteral(".png")};
    QStringList names;
    const int digits = QString::number(count).size();
    for (int n = 1; n <= count; ++n)
        names << stem + QStringLiteral("-%1.png").arg(n, digits, 10, QLatin1Char('0'));
    return names;
}

} // namespace

void TestPdfDownloader::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(simulator.start());
    QVERIFY(Raven::instance()->init(
        QStringLiteral("http://0123456789abcdef0123456789abcdef:fedcba9876543210fedcba9876543210@127.0.0.1:%1/16")
            .arg(simulator.port())));
}

void TestPdfDownloader::init()
{
    QVERIFY(simulator.reset());
    programFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(programFolder->isValid());
    setProgramDir(programFolder->path());
}

void TestPdfDownloader::cleanup()
{
    Raven::instance()->waitForIdle();
    setProgramDir(QString());
    programFolder.reset();
}

bool TestPdfDownloader::fetch(PDFDownloader& downloader, const QString& url, const QString& stem)
{
    QSignalSpy ready(&downloader, &PDFDownloader::fileReady);
    QSignalSpy failed(&downloader, &PDFDownloader::error);
    downloader.download(url, stem, QStringLiteral(".pdf"));
    return QTest::qWaitFor([&] { return !ready.isEmpty() || !failed.isEmpty(); }, 20000)
        && ready.count() == 1 && failed.isEmpty();
}

QStringList TestPdfDownloader::reportsOfDownloader()
{
    Raven::instance()->waitForIdle();
    QStringList messages;
    for (const QJsonValue& record : simulator.records(storePath)) {
        const QJsonObject event
            = QJsonDocument::fromJson(record.toObject().value(QStringLiteral("body")).toString().toUtf8()).object();
        if (event.value(QStringLiteral("culprit")).toString().contains(QLatin1String("utils/pdfdownloader")))
            messages << event.value(QStringLiteral("message")).toString();
    }
    return messages;
}

void TestPdfDownloader::pageCountOf_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("pages");

    QTest::newRow("Windows line ends") << "Producer:       x\r\nPages:          12\r\nEncrypted:      no\r\n" << 12;
    QTest::newRow("a title that names pages") << "Title:          Pages: 99\nPages:          3\n" << 3;
    QTest::newRow("no line with the pages") << "Syntax Error: Couldn't read xref table\n" << 0;
}

void TestPdfDownloader::pageCountOf()
{
    QFETCH(QString, output);
    QTEST(PDFDownloader::pageCountOf(output), "pages");
}

void TestPdfDownloader::pageFiles_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("stem");

    QTest::newRow("one page") << 1 << "S";
    QTest::newRow("twelve pages, two-digit numbers") << 12 << "S";
    QTest::newRow("stem with a blank") << 3 << "ulotka 7";
    QTest::newRow("stem with quotes") << 1 << "gif \"12\" d'x";
}

void TestPdfDownloader::pageFiles()
{
    QFETCH(int, count);
    QFETCH(QString, stem);
    PDFDownloader downloader;
    QVERIFY(fetch(downloader, pdfUrl(count), stem));

    QStringList expected = pageNames(stem, count) << stem + QStringLiteral(".pdf");
    expected.sort();
    QCOMPARE(tempFiles(), expected);
    QCOMPARE(downloader.pageCount(), count);
    QVERIFY(!downloader.page(0).isNull());
    QVERIFY(!downloader.page(count - 1).isNull());
    QVERIFY(downloader.page(count).isNull());
}

void TestPdfDownloader::secondRequestComesFromDisk()
{
    PDFDownloader first;
    QVERIFY(fetch(first, pdfUrl(3), QStringLiteral("1001")));
    QVERIFY(simulator.reset());

    // A new object, as after a restart: only the files on disk are shared.
    PDFDownloader second;
    QSignalSpy ready(&second, &PDFDownloader::fileReady);
    second.download(pdfUrl(3), QStringLiteral("1001"), QStringLiteral(".pdf"));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(second.pageCount(), 3);
    QCOMPARE(simulator.records(pdfPath).size(), 0);
}

void TestPdfDownloader::damagedCopyIsFetchedAnew_data()
{
    QTest::addColumn<QString>("removed");

    QTest::newRow("a page deleted") << "S-02.png";
    QTest::newRow("the PDF deleted") << "S.pdf";
}

void TestPdfDownloader::damagedCopyIsFetchedAnew()
{
    QFETCH(QString, removed);
    PDFDownloader downloader;
    QVERIFY(fetch(downloader, pdfUrl(12), QStringLiteral("S")));
    // Another document whose name begins the same must be left alone.
    PDFDownloader other;
    QVERIFY(fetch(other, pdfUrl(2), QStringLiteral("S1")));
    QVERIFY(QFile::remove(tempPath() + QLatin1Char('/') + removed));
    QVERIFY(simulator.reset());

    QVERIFY(fetch(downloader, pdfUrl(12), QStringLiteral("S")));
    QCOMPARE(simulator.records(pdfPath).size(), 1);
    QStringList expected = pageNames(QStringLiteral("S"), 12) + pageNames(QStringLiteral("S1"), 2)
        << QStringLiteral("S.pdf") << QStringLiteral("S1.pdf");
    expected.sort();
    QCOMPARE(tempFiles(), expected);
}

void TestPdfDownloader::failureEndsInError_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("brokenPdfInfo");
    QTest::addColumn<QString>("report");

    QTest::newRow("404") << "/leaflets/brak/brak.pdf" << false << "Error:";
    QTest::newRow("corrupt PDF") << "/_sim/pdf?corrupt=1" << false << "";
    QTest::newRow("pdfinfo can't start") << "/_sim/pdf?pages=2" << true << "PDF info error: 0";
}

void TestPdfDownloader::failureEndsInError()
{
    QFETCH(QString, path);
    QFETCH(bool, brokenPdfInfo);
    QFETCH(QString, report);
    if (brokenPdfInfo) {
        // A tool file that isn't a program: the installation's own copy wins over PATH.
        QVERIFY(QDir().mkpath(programFolder->path() + QStringLiteral("/utils/poppler")));
        QFile tool(programFolder->path() + QStringLiteral("/utils/poppler/pdfinfo"));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write("not a program\n");
    }

    PDFDownloader downloader;
    QSignalSpy ready(&downloader, &PDFDownloader::fileReady);
    QSignalSpy failed(&downloader, &PDFDownloader::error);
    downloader.download(simulator.baseUrl() + path, QStringLiteral("S"), QStringLiteral(".pdf"));
    QTRY_COMPARE(failed.count(), 1);
    QTest::qWait(300);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(tempFiles(), QStringList());

    const QStringList reports = reportsOfDownloader();
    if (report.isEmpty()) {
        QCOMPARE(reports, QStringList());
    } else {
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.first().startsWith(report), qPrintable(reports.first()));
    }
}

void TestPdfDownloader::cancelDuringDownload_data()
{
    QTest::addColumn<QString>("fault");

    QTest::newRow("slow answer") << "slow";
    QTest::newRow("no answer") << "noanswer";
}

void TestPdfDownloader::cancelDuringDownload()
{
    QFETCH(QString, fault);
    PDFDownloader downloader;
    QSignalSpy ready(&downloader, &PDFDownloader::fileReady);
    QSignalSpy failed(&downloader, &PDFDownloader::error);
    downloader.cancel();
    QCOMPARE(failed.count(), 0);

    QVERIFY(simulator.setFault(pdfPath, fault));
    downloader.download(pdfUrl(3), QStringLiteral("S"), QStringLiteral(".pdf"));
    QTRY_COMPARE(simulator.records(pdfPath).size(), 1);
    downloader.cancel();
    QCOMPARE(failed.count(), 1);

    // The slow answer would be complete by now: nothing of it may arrive.
    QTest::qWait(3500);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(tempFiles(), QStringList());

    QVERIFY(simulator.setFault(pdfPath, QStringLiteral("none")));
    QVERIFY(fetch(downloader, pdfUrl(2), QStringLiteral("T")));
}

QTEST_MAIN(TestPdfDownloader)
#include "tst_pdfdownloader.moc"
