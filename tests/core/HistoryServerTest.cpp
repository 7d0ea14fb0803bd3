// The shared history's server as the settings name it: the URL taken apart for the driver,
// passwords and option injections refused, and the environment winning over Values.ini.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "history/HistoryPlaces.h"
#include "history/HistoryServer.h"

using namespace orvo;

namespace {

// Describes one accepted URL and the parts expected from it. A port of -1 means none was given,
// and an empty user or database means the URL names none. options is the expected connectOptions
// text.
struct Accepted {
    const char* url;
    const char* host;
    int port;
    const char* user;
    const char* database;
    const char* options;
};

TEST(HistoryServerUrl, IsTakenApartForTheDriver) {
    const Accepted cases[] = {
        {"postgresql://desk1@db.example:5433/orvo?sslmode=verify-full", "db.example", 5433, "desk1", "orvo",
         "sslmode=verify-full;connect_timeout=5"},
        {"postgresql://desk@%2Frun%2Fpostgresql/orvo", "/run/postgresql", -1, "desk", "orvo", "connect_timeout=5"},
        {"postgresql:///orvo?host=/var/run/pg&connect_timeout=2", "/var/run/pg", -1, "", "orvo", "connect_timeout=2"},
        {"postgres://[::1]:5432/orvo", "::1", 5432, "", "orvo", "connect_timeout=5"},
        {"postgresql://db?service=fleet", "db", -1, "", "", "service=fleet;connect_timeout=5"},
        {"POSTGRESQL://J%C3%B6rg@db/Fl%C3%B6tte", "db", -1, "Jörg", "Flötte", "connect_timeout=5"},
    };
    for (const Accepted& c : cases) {
        HistoryServer server;
        QString error;
        // ASSERT ends the test at the first refused URL, since the checks after it would read an
        // unfilled server.
        ASSERT_TRUE(parseHistoryServer(QString::fromUtf8(c.url), server, error)) << c.url << ": " << error.toStdString();
        EXPECT_EQ(server.host, QString::fromUtf8(c.host)) << c.url;
        EXPECT_EQ(server.port, c.port) << c.url;
        EXPECT_EQ(server.user, QString::fromUtf8(c.user)) << c.url;
        EXPECT_EQ(server.database, QString::fromUtf8(c.database)) << c.url;
        EXPECT_EQ(connectOptions(server), QString::fromUtf8(c.options)) << c.url;
    }
}

TEST(HistoryServerUrl, RefusesPasswordsAndWhatCouldChangeOtherOptions) {
    const struct {
        const char* url;
        const char* reason;
    } cases[] = {
        {"postgresql://desk:geheim@db/orvo", "password"},
        {"postgresql://desk:@db/orvo", "password"},
        {"postgresql://desk@db/orvo?password=geheim", "password"},
        {"postgresql://desk@db/orvo?sslmode=disable%20host%3Devil", "cannot be passed on"},
        {"postgresql://desk@db/orvo?sslmode=a'b", "cannot be passed on"},
        {"postgresql://desk@db/orvo?sslmode=require;host=evil", "cannot be passed on"},
        {"postgresql://desk@db/orvo?SSLMODE=require", "cannot be passed on"},
        {"postgresql://de%20sk@db/orvo", "user name"},
        {"postgresql://desk@db/or%27vo", "database name"},
        {"postgresql://desk@db:99999/orvo", "port"},
        {"postgresql://desk@db:abc/orvo", "port"},
        {"postgresql://desk@db/orvo?sslmode", "KEY=VALUE"},
        {"postgresql://desk@d%ZZb/orvo", "%-escape"},
        {"mysql://desk@db/orvo", "postgresql://"},
        {"/home/desk/Verlauf.sqlite", "postgresql://"},
    };
    for (const auto& c : cases) {
        HistoryServer server;
        QString error;
        EXPECT_FALSE(parseHistoryServer(QString::fromUtf8(c.url), server, error)) << c.url;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.url << ": " << error.toStdString();
        // The error text must never repeat the password given in the URL.
        EXPECT_FALSE(error.contains(QStringLiteral("geheim"))) << c.url;
    }
}

// The password is replaced by *** both in the user part and in a password query parameter. A URL
// without a password comes back unchanged.
TEST(HistoryServerUrl, MessagesNeverShowAPassword) {
    EXPECT_EQ(urlForMessages("postgresql://desk:geheim@db/orvo"), "postgresql://desk:***@db/orvo");
    EXPECT_EQ(urlForMessages("postgresql://desk@db/orvo?sslmode=require&password=geheim"),
              "postgresql://desk@db/orvo?sslmode=require&password=***");
    EXPECT_EQ(urlForMessages("postgresql://desk@db/orvo"), "postgresql://desk@db/orvo");
}

// Each test gets a new temporary directory. ORVO_HISTORY is saved and cleared first, so a value in
// the caller's environment cannot decide the result.
class HistoryPlacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        saved = qgetenv("ORVO_HISTORY");
        qunsetenv("ORVO_HISTORY");
    }
    void TearDown() override {
        // A null saved value is treated as unset, so the variable is removed again instead of
        // being set empty.
        if (saved.isNull()) qunsetenv("ORVO_HISTORY");
        else qputenv("ORVO_HISTORY", saved);
    }
    // Opening with WriteOnly truncates any earlier Values.ini. The QFile destructor closes the
    // file, so the text is on disk before historyPlaces reads it.
    void writeValues(const QByteArray& text) {
        QFile file(dir.filePath("Values.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir dir;
    QByteArray saved;
};

TEST_F(HistoryPlacesTest, TheEnvironmentWinsOverTheValueLists) {
    // The lower-case section, the spaces around the key and the quotes around the value are still
    // recognised. The origin names the setting as "[History] Database".
    writeValues("[Setup]\nAppVersion=1\n[history]\n database = \"postgresql://ini@db/orvo\"\n");
    HistoryPlaces places = historyPlaces(dir.path());
    EXPECT_EQ(places.localPath, dir.filePath("Verlauf.sqlite"));
    ASSERT_TRUE(places.server);
    EXPECT_EQ(places.server->user, "ini");
    EXPECT_TRUE(places.serverOrigin.contains("[History] Database"));

    // historyPlaces is called again after the variable is set. The environment URL then replaces
    // the ini one, and the origin becomes the variable's name.
    qputenv("ORVO_HISTORY", "postgresql://env@db/orvo");
    places = historyPlaces(dir.path());
    ASSERT_TRUE(places.server);
    EXPECT_EQ(places.server->user, "env");
    EXPECT_EQ(places.serverOrigin, "ORVO_HISTORY");
}

// With no history setting at all, the history is not shared and there is no server.
TEST_F(HistoryPlacesTest, WithoutASettingTheHistoryStaysOnThisDesk) {
    writeValues("[Setup]\nAppVersion=1\n");
    const HistoryPlaces places = historyPlaces(dir.path());
    EXPECT_FALSE(places.shared());
    EXPECT_FALSE(places.server);
}

// A refused setting still counts as shared, because a setting exists, but it yields no server.
// serverProblem carries the reason without the password.
TEST_F(HistoryPlacesTest, ARefusedSettingIsNamedWithoutItsPassword) {
    writeValues("[History]\nDatabase=postgresql://desk:geheim@db/orvo\n");
    const HistoryPlaces places = historyPlaces(dir.path());
    EXPECT_TRUE(places.shared());
    EXPECT_FALSE(places.server);
    EXPECT_TRUE(places.serverProblem.contains("password")) << places.serverProblem.toStdString();
    EXPECT_FALSE(places.serverProblem.contains("geheim")) << places.serverProblem.toStdString();
}

}  // namespace
