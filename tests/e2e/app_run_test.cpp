/*
 * Runs the whole program on small command scripts and checks its exit status, its output and the
 * files in its data folder. A finished script gives status 0, a failed expectation 1, and a
 * script, argument or settings error 2. Several tests write a file before the run or start a
 * second run on the same folder, because that folder is what one run passes on to the next.
 */
#include "run_fixture.hpp"

#include "app/data_folder.hpp"
#include "platform/store/atomic_file.hpp"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace zelvane::testing {
namespace {

TEST_F(RunTest, ValuesPrintInTheirFormats) {
  const auto result = run(R"(pref set A float 1
pref set B float 0.69
pref set C float 1.127273
pref set D float 3.4028235e38
pref set E int -7
pref get A
pref get B
pref get C
pref get D
pref get E
pref get Missing
pref has A
pref has Missing
)");
  ASSERT_EQ(result.status, 0) << result.err;
  // Floats print without trailing digits from their binary form, as in 0.69. The missing
  // preference prints an empty line instead of failing, which is the gap between -7 and true.
  EXPECT_EQ(result.out, "1\n0.69\n1.127273\n3.4028235e+38\n-7\n\ntrue\nfalse\n");
}

TEST_F(RunTest, CommentsAndBlankLinesAreSkippedButAHashInsideACommandIsKept) {
  const auto result = run(R"(# a comment
   # an indented comment

load test_counter
type NameField = #1 <color=#faff>x</color>
get Greeting text
)");
  ASSERT_EQ(result.status, 0) << result.err;
  // The # typed into the field survives because a comment needs # as the first character after any
  // indent.
  EXPECT_EQ(result.out, "Hello, #1 <color=#faff>x</color>\n");
}

TEST_F(RunTest, AFailedExpectationStopsTheScriptWithBothValues) {
  const auto result = run(R"(load test_counter
expect get Counter text == 1
press Add One
)");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("line 2"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("expected: 1"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("actual:   0"), std::string::npos) << result.err;
  // The error prefix is kept for scripts that cannot be carried out. A failed expectation reports
  // both values without it and has its own status.
  EXPECT_EQ(result.err.find("error:"), std::string::npos) << result.err;
  // A fresh run still finds 0, so the press after the failed line was not carried out.
  const auto after = run("load test_counter\nget Counter text\n");
  EXPECT_EQ(after.out, "0\n");
}

TEST_F(RunTest, AnErrorNamesItsLine) {
  const auto result = run("load test_counter\n\nget Nowhere text\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err.rfind("error: line 3: no element \"Nowhere\"", 0), 0U) << result.err;
}

TEST_F(RunTest, ShotWritesAPngOfTheFrame) {
  const auto picture = data_folder() / "frame.png";
  const auto result = run("load test_counter\nshot " + picture.string() + "\n");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto bytes = read_file(picture);
  ASSERT_TRUE(bytes.has_value());
  // Compares the eight-byte PNG signature alone; the picture's content is not examined.
  EXPECT_EQ(bytes->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(RunTest, WithNoBackendAddressTheGameStartsItsOwnAndCardsShowTheirPictures) {
  // Buying and revealing both depend on answers from the backend, so each is followed by a settle
  // before the script goes on.
  const auto result = run(R"(load Lmenu
press buy 003
advance 2.1
settle 20
press TapToReveal
settle 20
get card picture
)");
  ASSERT_EQ(result.status, 0) << result.err;
  // The port is left out of the comparison since the game picks the address of its own server. The
  // path checked next ties the picture to the pack that was bought.
  EXPECT_TRUE(result.out.starts_with("http://127.0.0.1:")) << result.out;
  EXPECT_NE(result.out.find("/vrell/cards/003/"), std::string::npos) << result.out;
  EXPECT_TRUE(std::filesystem::exists(data_folder() / "zelvane-server.db"));
}

TEST_F(RunTest, CredentialsStayOutOfTheLogAndTheirFileIsTheOwnersAlone) {
  const auto result = run(R"(load test_counter
cred set TOKEN s3cret-token-value
cred get TOKEN
press Add One
log
)");
  ASSERT_EQ(result.status, 0) << result.err;
  // The first line is the answer to cred get, where the value is meant to appear. The search below
  // starts after it, so it covers the log output.
  const auto log_start = result.out.find('\n');
  EXPECT_EQ(result.out.substr(0, log_start), "s3cret-token-value");
  EXPECT_EQ(result.out.find("s3cret", log_start), std::string::npos) << result.out;
  EXPECT_EQ(result.err.find("s3cret"), std::string::npos);
  struct stat status {};
  ASSERT_EQ(::stat((data_folder() / k_credentials_file).c_str(), &status), 0);
  // The mask 0077 selects all permission bits of group and others, and none may be set.
  EXPECT_EQ(status.st_mode & 0077U, 0U);
}

TEST_F(RunTest, ADamagedEntryCostsOnlyItselfAndTheLocalPlayerKeepsProgress) {
  std::filesystem::create_directories(data_folder());
  // Three entries are bad in different ways: a null float, an integer beyond 32 bits, and a number
  // where text is expected. The money, level and card entries beside them are valid and must be
  // kept.
  std::ofstream(data_folder() / k_preferences_file)
      << R"({"float":{"LOCAL:MONEY":5,"AD:Glow":null},"int":{"LOCAL:LEVEL":13,)"
         R"("LOCAL:XP":12345678901},"text":{"LOCAL:003":"|10013|","SE:SFX":1}})";
  const auto result = run("log\nload Lmenu\nget MoneyText text\nget levelText text\n"
                          "pref get LOCAL:XP\npref get LOCAL:003\n");
  ASSERT_EQ(result.status, 0) << result.err;
  // The log is printed first, so the first text of the game marks where it ends. In the rest, the
  // empty line is the damaged LOCAL:XP, which reads as if it had never been set.
  const auto log_end = result.out.find("05 $\n");
  ASSERT_NE(log_end, std::string::npos) << result.out;
  EXPECT_EQ(result.out.substr(log_end), "05 $\nLevel 13\n\n|10013|\n");
  EXPECT_NE(result.out.substr(0, log_end).find("was damaged"), std::string::npos) << result.out;
}

TEST_F(RunTest, LogPrintsOnlyTheLinesSinceTheLastLog) {
  const auto result = run("load test_counter\nlog\npress Add One\nlog\nlog\n");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto second = result.out.find("debug\tcounter 1\n");
  ASSERT_NE(second, std::string::npos) << result.out;
  // Comparing up to the end of the output also shows that the third log printed nothing.
  EXPECT_EQ(result.out.substr(second), "debug\tcounter 1\n");
  EXPECT_NE(result.out.find("debug\tscreen test_counter\n"), std::string::npos);
}

TEST_F(RunTest, SettleWithNothingInFlightReturnsAtOnce) {
  // Even a limit of 0 succeeds when there is nothing to wait for.
  const auto result = run("load test_counter\nsettle\nsettle 0\nscreen\n");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "test_counter\n");
}

TEST_F(RunTest, HeadlessNeedsAScript) {
  const auto result = run("", {"--headless", "--data-dir", data_folder().string()});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--headless needs --script"), std::string::npos);
}

TEST_F(RunTest, ABrokenSettingsFileStopsTheStartNamingIt) {
  std::filesystem::create_directories(data_folder());
  std::ofstream(data_folder() / k_settings_file) << R"({"web_backend": "ftp://nowhere"})";
  const auto result = run("screen\n");
  EXPECT_EQ(result.status, 2);
  // The message names both the file and the setting, so a player can find the entry to correct.
  EXPECT_NE(result.err.find("settings.json is not valid"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("web_backend must start with http://"), std::string::npos);
}

TEST_F(RunTest, WithoutDataDirTheXdgDataFolderIsCreatedAndUsed) {
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer be valid once setenv changes the
  // variable.
  const std::string kept = previous != nullptr ? previous : "";
  ::setenv("XDG_DATA_HOME", (m_folder / "xdg").c_str(), 1);
  // These arguments leave out --data-dir, so the folder has to come from the environment. The
  // script is read from standard input.
  const auto result = run("load test_counter\npress Add One\n", {"--headless", "--script", "-"});
  // Restored before the first assertion: a failing ASSERT returns from the test at once and would
  // leave the changed variable to later tests.
  if (previous != nullptr) {
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(m_folder / "xdg" / "zelvane" / k_preferences_file));
}

} // namespace
} // namespace zelvane::testing
