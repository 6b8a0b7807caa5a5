// The keyed row model: every show leaves exactly the rows asked for, in order, tells the views
// through signals that Qt's model checker accepts, and keeps each row (and an index held on it)
// where its key goes, also when a key repeats.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <memory>

#include "widgets/row_model.h"

namespace kestrova {

struct TestRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString text MEMBER text)

  public:
    QString key;
    QString text;
    bool operator==(const TestRow&) const = default;
};

namespace {

// Rows from "key" or "key=text" (the text is the key otherwise).
std::vector<TestRow> rows(const QStringList& written) {
    std::vector<TestRow> list;
    for (const QString& row : written) {
        const auto parts = row.split('=');
        list.push_back({parts[0], parts.size() > 1 ? parts[1] : parts[0]});
    }
    return list;
}

// What the model shows, through its roles, as "key=text".
QStringList shown(const QAbstractItemModel& model) {
    const QHash<int, QByteArray> names = model.roleNames();
    const int keyRole = names.key("key");
    const int textRole = names.key("text");
    QStringList list;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex at = model.index(i, 0);
        list.append(at.data(keyRole).toString() + "=" + at.data(textRole).toString());
    }
    return list;
}

// The model checker's complaints, which it makes as warnings of its own category.
QStringList complaints;

void recordComplaints(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg && QByteArray(context.category) == "qt.modeltest")
        complaints.append(text);
}

class RowModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        complaints.clear();
        previous_ = qInstallMessageHandler(recordComplaints);
    }
    void TearDown() override { qInstallMessageHandler(previous_); }

  private:
    QtMessageHandler previous_ = nullptr;
};

struct ShowCase {
    const char* name;
    QStringList before;
    QStringList after;
    // What the model shows after `after`, as key=text; `after` itself when empty.
    QStringList wanted;
};

const ShowCase kCases[] = {
    {"insert at the front, middle and end", {"b", "d"}, {"a", "b", "c", "d", "e"}, {}},
    {"remove from the front, middle and end", {"a", "b", "c", "d", "e"}, {"b", "d"}, {}},
    {"remove everything", {"a", "b"}, {}, {}},
    {"move the first to the end", {"a", "b", "c"}, {"b", "c", "a"}, {}},
    {"reverse", {"a", "b", "c", "d"}, {"d", "c", "b", "a"}, {}},
    {"change in place", {"a=1", "b=2"}, {"a=1", "b=3"}, {}},
    {"insert, remove, move and change at once", {"a", "b", "c", "d"}, {"d", "x", "b=B", "a"}, {}},
    {"a key typed twice shows both rows", {"a"}, {"a", "a"}, {"a=a", "a#2=a"}},
    {"one of two repeated rows edited leaves no ghost", {"a", "a"}, {"a", "b"}, {"a=a", "b=b"}},
    {"the repeat goes first", {"a", "a", "b"}, {"b", "a"}, {"b=b", "a=a"}},
    {"three of one key", {}, {"a", "a", "a"}, {"a=a", "a#2=a", "a#3=a"}},
    {"a derived key never takes a key the list gives",
     {},
     {"a", "a", "a#2=x"},
     {"a=a", "a#3=a", "a#2=x"}},
    {"repeats inserted among others",
     {"a", "b"},
     {"b", "a", "b", "a"},
     {"b=b", "a=a", "b#2=b", "a#2=a"}},
};

TEST_F(RowModelTest, EveryShowLeavesTheWantedRowsWithSignalsTheCheckerAccepts) {
    for (const ShowCase& c : kCases) {
        SCOPED_TRACE(c.name);
        KeyedRows<TestRow> model;
        auto tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.show(rows(c.before));
        // Views hold rows by index; a row that stays must be followed to its new place.
        std::vector<std::pair<QString, QPersistentModelIndex>> held;
        for (int i = 0; i < model.rowCount(); ++i)
            held.emplace_back(model.rows()[static_cast<size_t>(i)].key,
                              QPersistentModelIndex(model.index(i)));
        QSignalSpy counts(&model, &RowModel::countChanged);

        model.show(rows(c.after));
        QStringList wanted = c.wanted;
        if (wanted.isEmpty())
            for (const TestRow& r : rows(c.after)) wanted.append(r.key + "=" + r.text);
        EXPECT_EQ(shown(model), wanted);
        EXPECT_EQ(counts.size(), c.before.size() == model.rowCount() ? 0 : 1);
        for (const auto& [key, index] : held) {
            const auto to = std::find_if(model.rows().begin(), model.rows().end(),
                                         [&](const TestRow& r) { return r.key == key; });
            if (to == model.rows().end()) {
                EXPECT_FALSE(index.isValid()) << key.toStdString();
            } else {
                EXPECT_EQ(index.row(), to - model.rows().begin()) << key.toStdString();
            }
        }
        // Showing the same list again changes nothing.
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        model.show(rows(c.after));
        EXPECT_EQ(shown(model), wanted);
        EXPECT_EQ(changes.size() + inserts.size() + moves.size() + removes.size(), 0);
        tester.reset();
        EXPECT_TRUE(complaints.isEmpty()) << complaints.join("\n").toStdString();
        complaints.clear();
    }
}

TEST_F(RowModelTest, AChangedRowReportsOnlyTheRolesThatChanged) {
    KeyedRows<TestRow> model;
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    model.show(rows({"a=1", "b=2"}));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.show(rows({"a=1", "b=3"}));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(changes[0][2].value<QList<int>>(), QList<int>{model.roleNames().key("text")});
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join("\n").toStdString();
}

}  // namespace
}  // namespace kestrova

#include "row_model_test.moc"
