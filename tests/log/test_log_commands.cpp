// What qtr318 puts in the programming log and lists with qtr318 log, against simulated radios.

#include "document_file.h"
#include "image_map.h"
#include "new_document.h"
#include "programming_log.h"
#include "qtr318_process.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Sha256Of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? ProgrammingRecord::Sha256(file.readAll()) : QString();
}

// The log's records as `qtr318 log --format json` lists them.
QJsonArray Listed(const QStringList& options = {}) {
    const Finished log = Qtr318(QStringList{"log", "--format", "json"} + options);
    return QJsonDocument::fromJson(log.out.toUtf8()).array();
}

QStringList Column(const QJsonArray& records, const QString& field) {
    QStringList values;
    for (const QJsonValue& record : records) {
        values.append(record[field].toVariant().toString());
    }
    return values;
}

} // namespace

class TestLogCommands : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString file(const QString& name) const { return m_dir.filePath(name); }
    void useLog(const QString& name) {
        QFile::remove(file(name));
        qputenv("QTR318_LOG", file(name).toLocal8Bit());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid() && !BuildDir().isEmpty());
        qputenv("XDG_DATA_HOME", file("data").toLocal8Bit());
        MemoryImage uhf = NewDocumentImage();
        uhf.WriteByte(ImageMap::kBandIndex, 1);
        QVERIFY(DocumentFile::Save(file("vhf.sin"), NewDocumentImage()));
        QVERIFY(DocumentFile::Save(file("uhf.sin"), uhf));
    }

    // Each transfer leaves one record with what it came to.
    void aRecordPerTransfer_data() {
        QTest::addColumn<QString>("sim");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("records"); // operation:result:blocks of each, oldest first
        const QList<std::array<const char*, 4>> rows = {
            {"write", "", "write vhf.sin", "read:ok:114 write:ok:114 read-back:ok:114"},
            {"read-back unanswered", "--quiet-after 2", "write vhf.sin",
             "read:ok:114 write:ok:114 read-back:unverified:0"},
            {"read-back differs", "--misstore-at 4 --fault-session 2", "write vhf.sin",
             "read:ok:114 write:ok:114 read-back:differs:114"},
            {"no verify", "", "write --no-verify vhf.sin", "read:ok:114 write:unverified:114"},
            {"refused band", "", "write uhf.sin", "read:ok:114"},
            {"write fails", "--nak-at 10 --fault-session 2", "write vhf.sin",
             "read:ok:114 write:failed:6"},
            {"verify differs", "", "verify uhf.sin", "verify:differs:114"},
            // --retries grants program-mode attempts after the first five; a read that fails
            // saves no file.
            {"read on the last attempt", "--ignore-prog 5", "read -o out.sin --retries 1",
             "read:ok:114"},
            {"silent radio", "--ignore-prog 6", "read -o out.sin --retries 1", "read:failed:0"}};
        for (const auto& [name, sim, command, records] : rows) {
            QTest::newRow(name) << QString(sim) << QString(command) << QString(records);
        }
    }
    void aRecordPerTransfer() {
        QFETCH(QString, sim);
        QFETCH(QString, command);
        QFETCH(QString, records);
        useLog("per-transfer.sqlite");
        QDir::setCurrent(m_dir.path());
        QFile::remove(file("out.sin"));
        RadioSim radio(sim.split(' ', Qt::SkipEmptyParts));
        const QStringList arguments = command.split(' ');
        const Finished run =
            Qtr318(arguments + QStringList{"--port", radio.path, "--label", "truck 12"});
        const QJsonArray listed = Listed();
        QStringList outcomes;
        for (const QJsonValue& record : listed) {
            outcomes << record["operation"].toString() + ':' + record["result"].toString() + ':' +
                            record["blocks"].toVariant().toString();
        }
        QVERIFY2(outcomes.join(' ') == records, qPrintable(outcomes.join(' ') + '\n' + run.err));
        const bool read = arguments.first() == "read";
        QCOMPARE(QFile::exists(file("out.sin")), read && records.endsWith(":ok:114"));
        const QString data = read ? "out.sin" : arguments.last();
        for (const QJsonValue& record : listed) {
            QCOMPARE(record["label"].toString(), QStringLiteral("truck 12"));
            QCOMPARE(record["device"].toString(), radio.path);
            QCOMPARE(record["program"].toString(), QStringLiteral("qtr318"));
            if (record["blocks"] == 0) { // the radio never answered
                QVERIFY(record["ident"].toString().isEmpty());
                QVERIFY(!record["message"].toString().isEmpty());
                continue;
            }
            QCOMPARE(record["ident"].toString(), QStringLiteral("QT318"));
            QCOMPARE(record["model"].toString(), QStringLiteral("QTR-318"));
            QCOMPARE(record["band"].toString(), QStringLiteral("136 - 174MHz"));
            // A write's record names the file written, the read before it the backup it made.
            const bool backupRead = record["operation"] == "read" && arguments.first() == "write";
            const QString source = backupRead ? record["backup"].toString() : data;
            QCOMPARE(record["file"].toString(), source);
            if (record["result"] == "ok" && record["operation"] != "verify") {
                QCOMPARE(record["image_sha256"].toString(), Sha256Of(source));
            }
            QVERIFY(arguments.first() != "write" || QFile::exists(record["backup"].toString()));
        }
    }

    // Filters pick records, formats keep every field under its name, newest last.
    void logListsAndFilters_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("all") << QStringList{} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("since a day")
            << QStringList{"--since", "2026-12-02"} << QStringList{"c", "d"};
        QTest::newRow("until a day, inclusive")
            << QStringList{"--until", "2026-12-02"} << QStringList{"a", "b", "c"};
        QTest::newRow("until a time")
            << QStringList{"--until", "2026-12-02T10:00:00Z"} << QStringList{"a", "b"};
        QTest::newRow("port or device")
            << QStringList{"--port", "/dev/ttyUSB1"} << QStringList{"b", "d"};
        QTest::newRow("label") << QStringList{"--label", "c"} << QStringList{"c"};
        QTest::newRow("result word") << QStringList{"--result", "校验不符"} << QStringList{"d"};
        QTest::newRow("result code") << QStringList{"--result", "ok"} << QStringList{"a", "b", "c"};
        QTest::newRow("nothing") << QStringList{"--label", "none"} << QStringList{};
    }
    void logListsAndFilters() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, labels);
        useLog("listed.sqlite");
        const ProgrammingLog log(LogLocation::FromEnvironment());
        // Appended out of time order: the list is in time order.
        const struct {
            const char* label;
            QDateTime started;
            const char* port;
            ProgrammingRecord::Result result;
        } rows[] = {
            {"c", QDateTime(QDate(2026, 12, 2), QTime(12, 0), Qt::UTC), "COM1",
             ProgrammingRecord::Result::Succeeded},
            {"a", QDateTime(QDate(2026, 11, 30), QTime(23, 0), Qt::UTC), "COM1",
             ProgrammingRecord::Result::Succeeded},
            {"d", QDateTime(QDate(2026, 12, 3), QTime(1, 0), Qt::UTC), "COM2",
             ProgrammingRecord::Result::Differs},
            {"b", QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC), "COM2",
             ProgrammingRecord::Result::Succeeded},
        };
        for (const auto& row : rows) {
            ProgrammingRecord record;
            record.label = QString::fromUtf8(row.label);
            record.started = row.started;
            record.port = QString::fromUtf8(row.port);
            record.device = record.port == "COM2" ? "/dev/ttyUSB1" : "/dev/ttyUSB0";
            record.result = row.result;
            record.message = "逗号, \"引号\"\n换行";
            record.file = "=HYPERLINK(\"http://x\")\x1b[2J";
            QVERIFY(log.append(record).ok);
        }
        qputenv("TZ", "UTC");
        QCOMPARE(Column(Listed(options), "label"), labels);
        const Finished csv = Qtr318(QStringList{"log", "--format", "csv"} + options);
        QVERIFY(csv.out.startsWith(RecordFields::Names().join(',') + "\r\n"));
        QCOMPARE(csv.out.count("\"逗号, \"\"引号\"\"\n换行\""), labels.size());
        QCOMPARE(csv.out.count(",\"'=HYPERLINK(\"\"http://x\"\")\x1b[2J\","), labels.size());
        const Finished table = Qtr318(QStringList{"log"} + options);
        QCOMPARE(table.out.count('\n'), labels.isEmpty() ? 0 : labels.size() + 1);
        QVERIFY(!table.out.contains('\x1b'));
        QCOMPARE(table.out.count("\\x1b[2J"), labels.size());
        QCOMPARE(table.exitCode, 0);
    }

    // Listing a log makes none where there is none: not the file, not a folder named after a
    // URI the tool could not read (whose password it never prints), not one below a relative
    // XDG_DATA_HOME.
    void listingCreatesNothing_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("missing file") << "missing.sqlite" << 0 << "还不存在";
        QTest::newRow("URI with an unencoded #")
            << "postgresql://me:pa#ss@db.example/log" << 1 << "postgresql://me:***@db.example";
        QTest::newRow("postgres:// is a server, down")
            << "postgres://me@127.0.0.1:1/log" << 1
            << "无法打开编程记录 postgresql://me@127.0.0.1:1/log";
        QTest::newRow("relative XDG_DATA_HOME") << QString() << 0 << "还不存在";
    }
    void listingCreatesNothing() {
        QFETCH(QString, log);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir home;
        QDir::setCurrent(home.path());
        const Finished run = Qtr318(
            {"log"}, {{"QTR318_LOG", log}, {"HOME", home.path()}, {"XDG_DATA_HOME", "data"}});
        QVERIFY2(run.exitCode == exitCode && run.err.contains(said) && !run.err.contains("ss@"),
                 qPrintable(run.err));
        QCOMPARE(
            QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    // A log that cannot be written does not fail the transfer, and the user hears of it once;
    // which logs cannot be written is the log's own test.
    void transferGoesOnWithoutTheLog() {
        qputenv("QTR318_LOG", file("vhf.sin/log.sqlite").toLocal8Bit());
        RadioSim radio({});
        const Finished write = Qtr318({"write", "--port", radio.path, file("vhf.sin")});
        QVERIFY2(write.exitCode == 0 && write.out.contains("校验通过"), qPrintable(write.err));
        QVERIFY2(write.err.count("没有记入编程记录") == 1, qPrintable(write.err));
    }
};

QTEST_GUILESS_MAIN(TestLogCommands)
#include "test_log_commands.moc"
