// The window as a programming station: every transfer in the programming log, the log's own
// dialog, and the compare with the radio before a write.

#include "compare_dialog.h"
#include "document_file.h"
#include "fleet_database.h"
#include "image_map.h"
#include "log_dialog.h"
#include "log_location_dialog.h"
#include "log_writer.h"
#include "new_document.h"
#include "plan_store.h"
#include "programming_log.h"
#include "radio_memory.h"
#include "radio_rack.h"
#include "radio_sim_process.h"
#include "radio_store.h"
#include "station_dialog.h"
#include "transfer_dialog.h"
#include "window_fixture.h"

#include <QtWidgets>

namespace {

using Operation = ProgrammingRecord::Operation;
using Result = ProgrammingRecord::Result;

} // namespace

class TestWindowStation : public QObject {
    Q_OBJECT

private:
    WindowFixture f;
    std::unique_ptr<RadioSimProcess> m_radio;

    int m_test = 0; // each test its own log
    QString logPath() const { return f.path(QStringLiteral("log-%1.sqlite").arg(m_test)); }

    bool startRadio(const MemoryImage& memory, QStringList options = {}) {
        m_radio = RadioOnCom1(memory, f.path("memory.sin"), options);
        return m_radio != nullptr;
    }
    // The log's records once it holds count of them; they are written off the window's thread.
    QList<ProgrammingRecord> waitForRecords(int count) const {
        QList<ProgrammingRecord> records;
        const ProgrammingLog log(LogLocation::FromSetting(logPath()));
        (void)QTest::qWaitFor(
            [&] {
                records.clear();
                return log.records(LogFilter(), &records).ok && records.size() >= count;
            },
            30000);
        return records;
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() {
        QVERIFY(f.start());
        ++m_test;
        QDir(f.backupFolder()).removeRecursively();
        qputenv("QTR318_LOG", logPath().toLocal8Bit());
        f.dialog()->verifyBox()->setChecked(false);
    }
    void cleanup() {
        f.stop();
        m_radio.reset();
        qunsetenv("QTR318_LOG");
    }

    // A read, then a write whose read-back finds a block stored wrong: three records, each with
    // the window's name, the port, the label, and the image and backup it concerned. A label
    // with a control character is refused before the transfer.
    void everyTransferIsLogged() {
        QVERIFY(startRadio(RadioMemory(), {"--misstore-at", "4", "--fault-session", "2"}));
        f.action("actionProgrammingLog")
            ->trigger(); // open beside the transfers, never in their way
        auto* logDialog = f.frame()->findChild<LogDialog*>();
        QVERIFY(logDialog && logDialog->isVisible());
        f.action("actionReadData")->trigger();
        f.dialog()->labelEdit()->setText(QStringLiteral("truck\t12")); // refused where typed
        QTest::mouseClick(f.dialog()->startButton(), Qt::LeftButton);
        QVERIFY(f.dialog()->startButton()->isEnabled() &&
                f.dialog()->phaseLabel()->text().contains("控制字符"));
        f.dialog()->labelEdit()->setText(QStringLiteral(" truck 12 "));
        QVERIFY(f.startAndWait());
        QApplication::setActiveWindow(f.frame());
        QVERIFY(QTest::qWaitForWindowActive(f.frame()));
        f.typeChannel(1, "145.125");
        f.action("actionWriteData")->trigger();
        QCOMPARE(f.dialog()->labelEdit()->text(), QStringLiteral(" truck 12 ")); // remembered
        f.dialog()->verifyBox()->setChecked(true);
        QVERIFY(f.startAndWait());
        // The read-back names the block stored wrong by channel and field, on the window's thread.
        QCOMPARE(f.messenger->boxes(),
                 QStringList("错误: 写后校验发现对讲机里的数据与写入的不同：信道 1。"
                             "请重新写入；再次不同时，对讲机可能有故障。"));
        QCOMPARE(f.messenger->shown.at(0).detail,
                 QStringLiteral("信道 1 接收频率: 写入 145.12500, 电台 145.12501"));
        QCOMPARE(f.messenger->offWindowThread, 0);
        QCOMPARE(f.status(), QStringLiteral("数据已写入对讲机（COM1），但写后校验没有通过。"));

        const QList<ProgrammingRecord> records = waitForRecords(3);
        QCOMPARE(records.size(), 3);
        const QList<Operation> operations{Operation::Read, Operation::Write, Operation::ReadBack};
        const QList<Result> results{Result::Succeeded, Result::Succeeded, Result::Differs};
        for (int n = 0; n < records.size(); ++n) {
            const ProgrammingRecord& record = records.at(n);
            QCOMPARE(record.operation, operations.at(n));
            QCOMPARE(record.result, results.at(n));
            QCOMPARE(record.program, QStringLiteral("qtr318-cps"));
            QCOMPARE(record.port, QStringLiteral("COM1"));
            QCOMPARE(record.label, QStringLiteral("truck 12"));
            QCOMPARE(record.blocks, 114);
            QVERIFY(!record.ident.isEmpty());
            QVERIFY(QFile::exists(record.backup));
            QCOMPARE(record.imageSha256.size(), 64);
        }
        MemoryImage read;
        QVERIFY(DocumentFile::Load(records.at(0).backup, read));
        QCOMPARE(records.at(0).imageSha256,
                 ProgrammingRecord::Sha256(QByteArray(
                     reinterpret_cast<const char*>(read.bytes().data()), MemoryImage::kSize)));
        QVERIFY(!records.at(0).model.isEmpty() && !records.at(0).band.isEmpty());
        QVERIFY(records.at(1).backup.endsWith("_write.sin"));
        QVERIFY(records.at(1).imageSha256 != records.at(2).imageSha256); // what came back differs
        QVERIFY(records.at(2).message.endsWith(f.messenger->shown.at(0).detail));
        QVERIFY(
            QTest::qWaitFor([&] { return logDialog->table()->model()->rowCount() == 3; }, 30000));
    }

    // A log in a folder that cannot be made costs the read nothing, and the user hears why.
    void unwritableLogDoesNotFailTheTransfer() {
        QFile blocker(f.path("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("QTR318_LOG", f.path("not-a-folder/log.sqlite").toLocal8Bit());
        QVERIFY(startRadio(RadioMemory()));
        f.action("actionReadData")->trigger();
        QVERIFY(f.startAndWait());
        // What the read came to, should it not have: the status and any box say why.
        QVERIFY2(f.row(2).value(0) == "150.12500",
                 qPrintable(f.status() + " | " + f.messenger->boxes().join(" | ")));
        QCOMPARE(f.row(2), QStringList({"150.12500", "151.50000"}) + kNewChannelTail);
        QVERIFY(QTest::qWaitFor([this] { return !f.messenger->boxes().isEmpty(); }, 30000));
        QCOMPARE(f.messenger->boxes().size(), 1);
        QVERIFY2(f.messenger->boxes().at(0).startsWith("警告: 这次传输没有记入编程记录："),
                 qPrintable(f.messenger->boxes().at(0)));
    }

    // Each of the dialog's filters narrows the table as typed, the last day included, and the
    // export holds what the table shows; Enter in a filter exports nothing.
    void logDialogFilters() {
        const ProgrammingLog log(LogLocation::FromSetting(logPath()));
        const auto add = [&](int daysAgo, const char* label, const char* device, Result outcome) {
            ProgrammingRecord record;
            record.started = QDateTime::currentDateTimeUtc().addDays(-daysAgo);
            record.label = QString::fromUtf8(label);
            record.port = QStringLiteral("COM1");
            record.device = QString::fromUtf8(device);
            record.result = outcome;
            return log.append(record).ok;
        };
        QVERIFY(add(10, "truck 12", "/dev/ttyUSB0", Result::Succeeded));
        QVERIFY(add(0, "truck 12", "/dev/ttyUSB1", Result::Differs));
        QVERIFY(add(0, "truck 7", "/dev/ttyUSB0", Result::Failed));

        f.action("actionProgrammingLog")->trigger();
        auto* logDialog = f.frame()->findChild<LogDialog*>();
        QVERIFY(logDialog && logDialog->isVisible());
        QCOMPARE(logDialog->locationLabel()->text(), "记录位置：" + logPath());
        const auto rows = [logDialog] { return logDialog->table()->model()->rowCount(); };
        QCOMPARE(rows(), 3);
        logDialog->resultFilter()->setCurrentIndex(2); // 失败
        QCOMPARE(rows(), 1);
        logDialog->resultFilter()->setCurrentIndex(0);
        logDialog->untilFilter()->setDate(QDate::currentDate().addDays(-10));
        QCOMPARE(rows(), 1);
        logDialog->untilFilter()->setDate(logDialog->untilFilter()->minimumDate());
        logDialog->sinceFilter()->setDate(QDate::currentDate().addDays(-1));
        QCOMPARE(rows(), 2);
        QTest::keyClicks(logDialog->labelFilter(), "truck 1");
        QVERIFY(QTest::qWaitFor([&] { return rows() == 1; }, 30000));

        f.messenger->savePaths.enqueue(f.path("shown.csv"));
        QTest::keyClick(logDialog->labelFilter(), Qt::Key_Return);
        QVERIFY(!QFile::exists(f.path("shown.csv")));
        logDialog->exportCsv();
        QFile csv(f.path("shown.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csv.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 2); // the heading and the one record shown
        QVERIFY(lines.at(1).contains("truck 12") && lines.at(1).contains("differs"));

        logDialog->portFilter()->setText("/dev/ttyUSB0");
        QVERIFY(QTest::qWaitFor([&] { return rows() == 0; }, 30000));
        QVERIFY(logDialog->findChild<QLabel*>("logStatus")->text().contains("没有符合条件的记录"));
        logDialog->portFilter()->clear();
        QVERIFY(QTest::qWaitFor([&] { return rows() == 1; }, 30000));

        // Tab passes a date field that shows 不限 and the named table, as any other field.
        QApplication::setActiveWindow(logDialog);
        QVERIFY(QTest::qWaitForWindowActive(logDialog));
        logDialog->untilFilter()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), logDialog->table());
        QCOMPARE(logDialog->table()->accessibleName(), QStringLiteral("编程记录"));
        QTest::keyClick(logDialog->table(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != logDialog->table());
    }

    // Each radio of a station run is in the open log as soon as it is done, while the station
    // still waits for it to be unplugged, under the window's name as its other transfers are.
    void logDialogFollowsTheStation() {
        QVERIFY(startRadio(RadioMemory()));
        f.action("actionProgrammingLog")->trigger();
        auto* logDialog = f.frame()->findChild<LogDialog*>();
        QVERIFY(logDialog);
        bool shownWhileRunning = false;
        QTimer::singleShot(0, [&] {
            auto* station = f.frame()->findChild<StationDialog*>();
            station->start();
            shownWhileRunning =
                QTest::qWaitFor([&] { return logDialog->table()->model()->rowCount() == 3; },
                                30000) &&
                station->loop()->isRunning();
            station->stop();
            (void)QTest::qWaitFor([&] { return station->reject(), !station->isVisible(); }, 30000);
        });
        f.action("actionBatchWrite")->trigger();
        QVERIFY(shownWhileRunning);
        for (const ProgrammingRecord& record : waitForRecords(3)) {
            QCOMPARE(record.program, QStringLiteral("qtr318-cps"));
        }
    }

    // Three runs of the station dialog on one cable. A refused radio says why in full; a run's
    // end counts its radios by result, not the one it was still waiting for; a later run goes on
    // with the numbering and with the rows not yet written, a radio stopped before its write
    // leaving its row to the next.
    void stationRunsTellEachRadio() {
        qputenv("QTR318_COM1", "/dev/ttyQTR");
        RadioRack rack;
        MemoryImage otherBand = NewDocumentImage();
        otherBand.WriteByte(ImageMap::kBandIndex, 1);
        rack.add(otherBand);
        for (int n = 0; n < 4; ++n) {
            rack.add(NewDocumentImage());
        }
        StationLoop::Plan plan;
        plan.portName = "COM1";
        plan.image = NewDocumentImage();
        plan.backupFolder = f.backupFolder();
        StationDialog station(plan, f.frame());
        QCOMPARE(station.portLabel()->text(), QStringLiteral("COM1 (/dev/ttyQTR)"));
        StationLoop* loop = station.loop();
        const ProgrammingLog log(LogLocation::FromSetting(logPath()));
        loop->setLog(&log);
        loop->setProbeIntervalMs(0);
        loop->setPortFactory([&] { return rack.port(); });
        int plugs = 1; // radios the run meets before the user stops it
        const auto direct = Qt::DirectConnection;
        connect(
            loop, &StationLoop::waitingForRadio, this,
            [&] {
                if (plugs-- <= 0 || !rack.plugNext()) {
                    QMetaObject::invokeMethod(&station, &StationDialog::stop, Qt::QueuedConnection);
                }
            },
            direct);
        connect(
            loop, &StationLoop::radioFinished, this, [&] { rack.unplug(); }, direct);
        connect(
            loop, &StationLoop::stageStarted, this,
            [&](int number, const QString&, bool stoppable) {
                if (number == 4 && stoppable) {
                    loop->requestStop();
                }
            },
            direct);
        QStringList told; // the state line as each radio is done and as each run ends
        const auto tell = [&] { told << station.stateLabel()->text(); };
        connect(loop, &StationLoop::waitingForDeparture, this, tell);
        connect(loop, &StationLoop::stationEnded, this, tell);

        station.show();
        QTest::keyClicks(station.labelEdit(), "t");
        QTest::keyClick(station.labelEdit(), Qt::Key_Return); // starts, and chooses no file
        QVERIFY(QTest::qWaitFor([&] { return told.size() == 2; }, 30000));
        QCOMPARE(station.countLabel()->text(), QStringLiteral("本轮共 1 台"));
        QFile radios(f.path("radios.csv"));
        QVERIFY(radios.open(QIODevice::WriteOnly));
        radios.write("标签,信道1 接收频率\n车1,150\n车2,151\n车3,152\n");
        radios.close();
        QVERIFY(station.setRadiosFile(radios.fileName()));
        plugs = 3;
        station.start();
        QCOMPARE(station.stateLabel()->text(),
                 QStringLiteral("编号接着上一轮，从第 2 台起；列表保留上一轮的电台。"));
        QVERIFY(QTest::qWaitFor([&] { return told.size() == 6; }, 30000));
        plugs = 1;
        station.start();
        QVERIFY(QTest::qWaitFor([&] { return told.size() == 8; }, 30000));

        QVERIFY2(told.at(0).startsWith("第 1 台：没有写入：表格与对讲机不符（") &&
                     told.at(0).endsWith("\n可以取下了。"),
                 qPrintable(told.at(0)));
        QCOMPARE(told.mid(1),
                 QStringList({"已停止。写好 0 台，拒绝 1 台，失败 0 台，写入前停止 0 台。",
                              "第 2 台：已写入，校验通过。\n可以取下了。",
                              "第 3 台：已写入，校验通过。\n可以取下了。",
                              "第 4 台：已停止，没有写入。\n可以取下了。",
                              "已停止。写好 2 台，拒绝 0 台，失败 0 台，写入前停止 1 台。",
                              "第 5 台：已写入，校验通过。\n可以取下了。",
                              "差异文件的电台都已写好，批量写频结束。写好 1 台，拒绝 0 台，失败 0 "
                              "台，写入前停止 0 台。"}));
        QStringList rows;
        for (int row = 0; row < station.radioList()->rowCount(); ++row) {
            rows << station.radioList()->item(row, 0)->text() + ' ' +
                        station.radioList()->item(row, 3)->text();
        }
        QCOMPARE(rows, QStringList({"1 t", "2 车1", "3 车2", "4 车3", "5 车3"}));
    }

    // By fleet, each radio by its label: nothing starts without the fleet's database; an unknown
    // label is refused with nothing written; a known one gets its plan with its own values, and
    // every record of it names the label and the plan's version.
    void stationWritesTheFleetByLabel() {
        RadioRack rack;
        rack.add(NewDocumentImage());
        StationLoop::Plan plan;
        plan.portName = "COM1";
        plan.image = NewDocumentImage();
        plan.backupFolder = f.backupFolder();
        StationDialog station(plan, f.frame());
        station.setLogLocation(LogLocation::FromSetting(logPath()));
        StationLoop* loop = station.loop();
        loop->setProbeIntervalMs(0);
        loop->setPortFactory([&] { return rack.port(); });
        connect(
            loop, &StationLoop::waitingForRadio, this, [&] { rack.plugNext(); },
            Qt::DirectConnection);
        connect(
            loop, &StationLoop::radioFinished, this, [&] { rack.unplug(); }, Qt::DirectConnection);
        station.show();
        QTest::mouseClick(station.fleetModeBox(), Qt::LeftButton);
        station.labelEdit()->setText("车1");
        QTest::keyClick(station.labelEdit(), Qt::Key_Return);
        QVERIFY2(station.stateLabel()->text().startsWith(
                     "不能按车队写频（不知道电台的计划），没有开始："),
                 qPrintable(station.stateLabel()->text()));

        FleetDatabase database(LogLocation::FromSetting(logPath()));
        QVERIFY(database.open(true).isEmpty());
        PlanVersion version;
        bool added = false;
        QVERIFY(
            PlanStore(database).add("城区", NewDocumentImage(), {}, &version, &added).isEmpty());
        QVERIFY(RadioStore(database)
                    .add({"车1", {}, {}, "城区", {{"信道1 接收频率", "150"}}})
                    .isEmpty());
        station.labelEdit()->setText("车9");
        QTest::keyClick(station.labelEdit(), Qt::Key_Return); // starts and refuses it
        QVERIFY2(station.labelEdit()->text().isEmpty() && station.labelEdit()->isEnabled(),
                 qPrintable(station.stateLabel()->text()));
        station.labelEdit()->setText("车1");
        QTest::keyClick(station.labelEdit(), Qt::Key_Return);
        QVERIFY2(
            station.radiosNote()->text().startsWith("车1：城区@1\n信道 1：（空） -> 150.00000 "),
            qPrintable(station.radiosNote()->text()));
        QVERIFY(QTest::qWaitFor(
            [&] { return station.radioList()->rowCount() == 2 && !loop->isRunning(); }, 30000));
        station.stop();
        QVERIFY(QTest::qWaitFor([&] { return station.fleetModeBox()->isEnabled(); }, 30000));
        QCOMPARE(station.stateLabel()->text(),
                 QStringLiteral("已停止。写好 1 台，拒绝 1 台，失败 0 台，写入前停止 0 台。"));
        QStringList rows;
        for (int row = 0; row < 2; ++row) {
            rows << station.radioList()->item(row, 3)->text() + ' ' +
                        station.radioList()->item(row, 5)->text();
        }
        QVERIFY2(rows.at(0).startsWith("车9 没有写入："), qPrintable(rows.at(0)));
        QCOMPARE(rows.at(1), QStringLiteral("车1 城区@1：已写入，校验通过。"));
        const QList<ProgrammingRecord> records = waitForRecords(3);
        QCOMPARE(records.size(), 3); // the refused label's radio was never read
        for (const ProgrammingRecord& record : records) {
            QCOMPARE(record.label + ' ' + record.plan + '@' + QString::number(record.planVersion),
                     QStringLiteral("车1 城区@1"));
        }
    }

    // Where the window keeps its log: a file opens, a server that does not answer is named with
    // what happens to the records meanwhile, QTR318_LOG is pointed out while it overrides, and a
    // change takes effect at the next transfer.
    void logLocationIsTestedAndKept() {
        auto* place = new LogLocationDialog(f.frame());
        place->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(place->findChild<QLabel*>("overriddenNote"));
        const auto test = [place](const QString& setting) {
            place->locationEdit()->setText(setting);
            QTest::mouseClick(place->testButton(), Qt::LeftButton);
            (void)QTest::qWaitFor([place] { return place->testButton()->isEnabled(); }, 30000);
            return place->testResult()->text();
        };
        QCOMPARE(test(f.path("shared.sqlite")), f.path("shared.sqlite") + " 可用。");
        const QString server = test("postgresql://me@127.0.0.1:1/log"); // nothing listens there
        QVERIFY2(server.startsWith("连不上 postgresql://me@127.0.0.1:1/log（") &&
                     server.contains("记录先存在本机"),
                 qPrintable(server));
        place->accept();
        qunsetenv("QTR318_LOG");
        QVERIFY(LogWriter::Location().server);

        // A password is neither kept nor shown, and every text shows whole at twice the font.
        LogWriter::SetLocationSetting("postgresql://me:secret@127.0.0.1:1/log");
        const QFont font = QApplication::font();
        QFont large = font;
        large.setPointSizeF(font.pointSizeF() * 2);
        QApplication::setFont(large);
        LogLocationDialog kept(f.frame());
        QApplication::setFont(font);
        QCOMPARE(kept.locationEdit()->text(), "postgresql://me:***@127.0.0.1:1/log");
        kept.show();
        kept.accept();
        QVERIFY(kept.isVisible() && kept.testResult()->text().contains(".pgpass"));
        const auto cutOff = [&kept]() -> QString {
            for (const QLabel* label : kept.findChildren<QLabel*>()) {
                if (label->height() < label->heightForWidth(label->width())) {
                    return label->text();
                }
            }
            return QString();
        };
        (void)QTest::qWaitFor([&] { return cutOff().isEmpty(); });
        QVERIFY2(cutOff().isEmpty(), qPrintable(cutOff()));
        QVERIFY(kept.width() <= kept.screen()->availableGeometry().width());
        kept.locationEdit()->setText("postgresql://me@127.0.0.1:1/log");
        kept.accept();
        QCOMPARE(LogWriter::LocationSetting(), "postgresql://me@127.0.0.1:1/log");

        // A new place takes the next transfer's record, without a restart.
        QVERIFY(startRadio(RadioMemory()));
        for (const char* name : {"first.sqlite", "second.sqlite"}) {
            LogLocationDialog next(f.frame());
            next.locationEdit()->setText(f.path(name));
            next.accept();
            f.action("actionReadData")->trigger();
            QVERIFY(f.startAndWait());
            const ProgrammingLog log(LogLocation::FromSetting(f.path(name)));
            QList<ProgrammingRecord> records;
            QVERIFY(QTest::qWaitFor(
                [&] { return log.records(LogFilter(), &records).ok && !records.isEmpty(); },
                30000));
        }
        LogWriter::SetLocationSetting(QString());
    }

    // The compare reads the radio, keeps the read as a backup and leaves the window as it was;
    // the dialog lists the changed channel's field and option, and goes on to the write.
    void compareListsWhatAWriteWouldChange() {
        QVERIFY(startRadio(RadioMemory()));
        f.typeChannel(2, "150.125");
        const QStringList before = f.tableTexts(f.channels());
        const std::uint8_t squelch = f.image().ReadByte(ImageMap::kSquelchLevel);
        f.action("actionCompareWithRadio")->trigger();
        QCOMPARE(f.dialog()->windowTitle(), QStringLiteral("与电台比较"));
        QVERIFY(f.startAndWait());
        auto* compare = f.frame()->findChild<CompareDialog*>();
        QVERIFY(
            QTest::qWaitFor([&] { return (compare = f.frame()->findChild<CompareDialog*>()); }));
        QStringList lines;
        for (int n = 0; n < compare->list()->topLevelItemCount(); ++n) {
            const QTreeWidgetItem* item = compare->list()->topLevelItem(n);
            lines << item->text(0) + ": " + item->text(1) + " / " + item->text(2);
        }
        QCOMPARE(lines, QStringList({"信道 2 发射频率: 151.50000 / 150.12500", "静噪电平: 7 / 5"}));
        QCOMPARE(f.tableTexts(f.channels()), before);
        QCOMPARE(f.image().ReadByte(ImageMap::kSquelchLevel), squelch);
        QCOMPARE(QDir(f.backupFolder()).entryList({"*_read.sin"}).size(), 1);
        QCOMPARE(waitForRecords(1).constFirst().operation, Operation::Read);
        QTest::mouseClick(compare->writeButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([this] { return f.dialog()->isWindowOpen(); }));
        QCOMPARE(f.dialog()->windowTitle(), QStringLiteral("写数据"));
        f.dialog()->reject();
    }
};

QTEST_MAIN(TestWindowStation)
#include "test_window_station.moc"
