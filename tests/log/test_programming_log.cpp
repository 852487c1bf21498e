// The programming log's promises: every record kept by several programs writing at once, in
// SQLite and on a PostgreSQL server; records that waited for a server arrive once; an older log
// is migrated and marked ours; only what is ours is touched; a log that cannot be written costs
// only a message, and one another program holds locked costs not even a wait.

#include "log_connection.h"
#include "postgres_cluster.h"
#include "programming_log.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

ProgrammingRecord Record(const QString& label) {
    ProgrammingRecord record;
    record.started = QDateTime::currentDateTimeUtc();
    record.operation = ProgrammingRecord::Operation::Write;
    record.port = "COM2";
    record.label = label;
    record.result = ProgrammingRecord::Result::Differs;
    record.blocks = 114;
    return record;
}

QList<ProgrammingRecord> Labelled(const ProgrammingLog& log, const QString& label) {
    LogFilter filter;
    filter.label = label;
    QList<ProgrammingRecord> records;
    const LogStatus status = log.records(filter, &records);
    if (!status.ok) {
        qWarning() << status.message;
    }
    return records;
}

// Runs statements on an SQLite file of the test's own.
void Execute(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", path);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements) {
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(path);
}

} // namespace

class TestProgrammingLog : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PostgresCluster> m_server;

    LogLocation local(const QString& name) const {
        return LogLocation::FromSetting(m_dir.filePath(name));
    }
    LogLocation server(const QString& queue) const {
        LogLocation location = LogLocation::FromSetting(m_server->uri());
        location.localPath = m_dir.filePath(queue);
        return location;
    }
    void requireServer() {
        if (!m_server->skipReason.isEmpty()) {
            QSKIP(qPrintable(m_server->skipReason));
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<PostgresCluster>();
    }

    // A file of the first version keeps its records and gains what the current one has.
    void migratesAVersionOneLog() {
        const QString path = m_dir.filePath("v1.sqlite");
        Execute(path,
                {QStringLiteral(
                     "CREATE TABLE records (id INTEGER PRIMARY KEY AUTOINCREMENT, started_at TEXT "
                     "NOT NULL, duration_ms BIGINT NOT NULL, program TEXT NOT NULL, "
                     "program_version TEXT NOT NULL, operation TEXT NOT NULL, port TEXT NOT NULL, "
                     "device TEXT NOT NULL, usb_vendor TEXT NOT NULL, usb_product TEXT NOT NULL, "
                     "usb_serial TEXT NOT NULL, ident TEXT NOT NULL, model TEXT NOT NULL, band "
                     "TEXT NOT NULL, image_sha256 TEXT NOT NULL, file TEXT NOT NULL, backup TEXT "
                     "NOT NULL, label TEXT NOT NULL, result TEXT NOT NULL, blocks INTEGER NOT "
                     "NULL, message TEXT NOT NULL)"),
                 QStringLiteral("INSERT INTO records VALUES (NULL, '2026-11-30T08:00:00.000Z', "
                                "4100, 'qtr318', '1.0.5', 'read', 'COM1', '/dev/ttyUSB0', "
                                "'067b', '2303', '', 'QT318', 'QTR-318', '136 - 174MHz', 'ab', "
                                "'old.sin', '', 'truck 12', 'ok', 114, '')"),
                 "PRAGMA user_version = 1"});
        const ProgrammingLog log(local("v1.sqlite"));
        QVERIFY(log.append(Record("truck 12")).ok);
        const QList<ProgrammingRecord> records = Labelled(log, "truck 12");
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].file, "old.sin");
        QCOMPARE(records[0].started, QDateTime(QDate(2026, 11, 30), QTime(8, 0), Qt::UTC));
        QCOMPARE(records[0].result, ProgrammingRecord::Result::Succeeded);
        QVERIFY(!records[0].uuid.isEmpty() && records[0].uuid != records[1].uuid);
        QCOMPARE(records[1].result, ProgrammingRecord::Result::Differs);
        QVERIFY(!records[1].station.isEmpty());
        // Opened again, the file has nothing left to migrate, and it is marked ours.
        QVERIFY(ProgrammingLog(local("v1.sqlite")).append(Record("truck 12")).message.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(72).mid(68), QByteArray("Q318"));
    }

    // Another program's database or a file that is no database is left byte for byte as it
    // was, and the append says why; a server URI that does not parse names no file either.
    void onlyOurOwnLogIsTouched_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("statements"); // made with these; none: a non-database
        QTest::addColumn<QString>("reason");
        QTest::newRow("another program's tables")
            << "other.sqlite" << QStringList{"CREATE TABLE contacts (name TEXT)"} << "contacts";
        QTest::newRow("another program's mark")
            << "marked.sqlite"
            << QStringList{"PRAGMA application_id = 1234", "CREATE TABLE records (x)"}
            << "application_id 1234";
        QTest::newRow("not a database") << "radio.sin" << QStringList{} << "不是可读的 SQLite";
        for (const char* password : {"pa#ss", "p@ss", "12/ss", "pa?ss"}) {
            QTest::newRow(password)
                << QString("postgresql://me:%1@db.example/log").arg(password) << QStringList{}
                << "postgresql://me:***@db.example/log：不是有效的 PostgreSQL 连接 URI";
        }
    }
    void onlyOurOwnLogIsTouched() {
        QFETCH(QString, setting);
        QFETCH(QStringList, statements);
        QFETCH(QString, reason);
        const bool file = !setting.startsWith("postgresql:");
        const QString path = m_dir.filePath(setting);
        if (!statements.isEmpty()) {
            Execute(path, statements);
        } else if (file) {
            QFile sin(path);
            QVERIFY(sin.open(QIODevice::WriteOnly) && sin.write(QByteArray(1024, '\x5a')) == 1024);
        }
        const auto contents = [this] {
            QStringList files =
                QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
            for (QString& name : files) {
                QFile entry(m_dir.filePath(name));
                name += entry.open(QIODevice::ReadOnly) ? entry.readAll().toHex() : QByteArray();
            }
            return files;
        };
        const QStringList before = contents();
        QDir::setCurrent(m_dir.path());
        const LogLocation location = LogLocation::FromSetting(file ? path : setting);
        const LogStatus status = ProgrammingLog(location).append(Record("refused"));
        QVERIFY2(!status.ok && status.message.contains(reason), qPrintable(status.message));
        QVERIFY(!status.message.contains("ss@"));
        QCOMPARE(contents(), before);
    }

    // A damaged log is set aside whole and a new one takes the record; a log that cannot be
    // written at all is the command-line and window tests' (the transfer goes on, the user is
    // told).
    void damagedLogIsSetAside() {
        QVERIFY(ProgrammingLog(local("damaged.sqlite")).append(Record("before")).ok);
        QFile damaged(m_dir.filePath("damaged.sqlite"));
        QVERIFY(damaged.open(QIODevice::ReadWrite) && damaged.seek(100));
        QVERIFY(damaged.write(QByteArray(4096, 'x')) == 4096); // the tables' page, not the header
        QVERIFY(damaged.seek(0));
        const QByteArray junk = damaged.readAll();
        damaged.close();
        const ProgrammingLog log(local("damaged.sqlite"));
        const LogStatus status = log.append(Record("unusable"));
        QVERIFY2(status.ok && status.message.contains("已损坏，已改名为"),
                 qPrintable(status.message));
        QCOMPARE(Labelled(log, "unusable").size(), 1);
        const QStringList aside = QDir(m_dir.path()).entryList({"damaged.sqlite.corrupt-*Z"});
        QCOMPARE(aside.size(), 1);
        QFile file(m_dir.filePath(aside.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), junk);
    }

    // Another program holding the file locked costs the transfer no wait: the records wait in
    // the program and go in once the lock is gone.
    void lockedLogKeepsRecords() {
        const ProgrammingLog log(local("locked.sqlite"));
        QVERIFY(log.append(Record("first")).ok);
        {
            QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
            holder.setDatabaseName(m_dir.filePath("locked.sqlite"));
            QVERIFY(holder.open());
            QSqlQuery lock(holder);
            QVERIFY(lock.exec("BEGIN IMMEDIATE"));
            QElapsedTimer waited;
            waited.start();
            for (int i = 0; i < 3; ++i) {
                const LogStatus status = log.append(Record("locked"));
                QVERIFY2(status.ok && (i > 0 || status.message.contains("锁住")),
                         qPrintable(status.message));
            }
            // Each would have waited out the busy timeout.
            QVERIFY(waited.elapsed() < LogConnection::kBusyTimeoutMs);
            QVERIFY(lock.exec("ROLLBACK"));
        }
        QSqlDatabase::removeDatabase("holder");
        QVERIFY(log.flush().ok);
        QCOMPARE(Labelled(log, "locked").size(), 3);
    }

    // Several programs, each with several threads, add to one log at once.
    void parallelWritersLoseNothing_data() {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("SQLite") << false;
        QTest::newRow("PostgreSQL") << true;
    }
    void parallelWritersLoseNothing() {
        QFETCH(bool, onServer);
        if (onServer) {
            requireServer();
        }
        const QString label = QString("parallel-%1").arg(onServer);
        const QString setting = onServer ? m_server->uri() : m_dir.filePath("parallel.sqlite");
        constexpr int kPrograms = 4;
        constexpr int kThreads = 3;
        constexpr int kEach = 20;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QTR318_LOG", setting);
        environment.insert("XDG_DATA_HOME", m_dir.filePath("data"));
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int i = 0; i < kPrograms; ++i) {
            writers.push_back(std::make_unique<QProcess>());
            writers.back()->setProcessEnvironment(environment);
            writers.back()->start(QCoreApplication::applicationDirPath() + "/log_writer",
                                  {label, QString::number(kThreads), QString::number(kEach)});
        }
        for (const auto& writer : writers) {
            QVERIFY(writer->waitForFinished(120000));
            QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
        }
        const QList<ProgrammingRecord> records = Labelled(
            ProgrammingLog(onServer ? server("unused.sqlite") : LogLocation::FromSetting(setting)),
            label);
        QCOMPARE(records.size(), kPrograms * kThreads * kEach);
        QSet<QString> uuids;
        for (const ProgrammingRecord& record : records) {
            uuids.insert(record.uuid);
        }
        QCOMPARE(uuids.size(), records.size());
    }

    // While the server is down the records wait in the local file; they arrive once it is back,
    // and sending again (this program, which had given up on the server) sends nothing twice.
    void queuedRecordsArriveOnce() {
        requireServer();
        const ProgrammingLog log(server("queue.sqlite"));
        m_server->stop();
        for (int i = 0; i < 3; ++i) {
            const LogStatus status = log.append(Record("queued"));
            QVERIFY(status.ok);
            QVERIFY2(status.message.contains("服务器恢复后发送"), qPrintable(status.message));
        }
        QVERIFY(m_server->start());
        // The next program's record takes the waiting ones along.
        QVERIFY(ProgrammingLog(log.location()).append(Record("queued")).message.isEmpty());
        QVERIFY(log.sendQueued());
        QCOMPARE(Labelled(ProgrammingLog(server("unused.sqlite")), "queued").size(), 4);
        QCOMPARE(Labelled(ProgrammingLog(local("queue.sqlite")), "queued").size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestProgrammingLog)
#include "test_programming_log.moc"
