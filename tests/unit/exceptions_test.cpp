/*
 * Checks the texts made from runtime errors: the message for an I/O error code, the full stop put
 * after a message, and the startup error text naming class, module and address. The first two are
 * tested alone and then together on a caught exception. The two full stop tables differ on
 * purpose, since the startup text follows another rule.
 */
#include "runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using runtime::Exception;

TEST(IoErrorMessage, KnownCodesHaveTheirTextOthersTheirNumber)
{
    struct Case {
        int code;
        char const* message;
    };
    // Codes without a text of their own, zero and negative ones included, give "I/O error" and the
    // number.
    Case const cases[] = {
        { 2, "File not found" },
        { 3, "Invalid filename" },
        { 4, "Too many open files" },
        { 5, "File access denied" },
        { 100, "I/O error 100" },
        { 101, "Disk full" },
        { 106, "I/O error 106" },
        { 32, "I/O error 32" },
        { 112, "I/O error 112" },
        { 0, "I/O error 0" },
        { 1, "I/O error 1" },
        { -7, "I/O error -7" },
    };
    for (auto const& c : cases) {
        EXPECT_EQ(runtime::io_error_message(c.code), c.message) << "code " << c.code;
        runtime::EInOutError const error(c.code);
        EXPECT_EQ(error.message(), c.message) << "code " << c.code;
        // Compares characters, as what() returns a C string and EXPECT_EQ would compare the two
        // pointers.
        EXPECT_STREQ(error.what(), c.message);
        EXPECT_EQ(error.error_code(), c.code);
    }
}

TEST(IoErrorMessage, IsCaughtAsARuntimeException)
{
    try {
        throw runtime::EInOutError(5);
    } catch (Exception const& error) {
        // The handler takes the base class by reference, so the name is still that of the class
        // thrown.
        EXPECT_STREQ(error.class_name(), "EInOutError");
        EXPECT_EQ(runtime::with_full_stop(error.message()), "File access denied.");
    }
}

TEST(WithFullStop, AddsOneOnlyAfterBytesThatSortAfterTheFullStop)
{
    struct Case {
        std::string message;
        std::string shown;
    };
    // The last byte decides, compared with '.', which is 46: '-' is 45 and gets nothing, '/' is 47
    // and gets a full stop. Bytes count as unsigned, or 0xA1 would be negative and sort before it.
    // An empty message stays empty.
    Case const cases[] = {
        { "File access denied", "File access denied." },
        { "I/O error 32", "I/O error 32." }, // digits sort after '.'
        { "Done.", "Done." },
        { "Stop!", "Stop!" },
        { "(see above)", "(see above)" },
        { "a-", "a-" },
        { "path/", "path/." }, // '/' is the byte right after '.'
        { "", "" },
        { "Ol\xC3\xA1", "Ol\xC3\xA1." }, // UTF-8 "Olá": the last byte is above 127
        { "Caf\xE9", "Caf\xE9." },       // code page 1252 "Café"
    };
    for (auto const& c : cases)
        EXPECT_EQ(runtime::with_full_stop(c.message), c.shown) << '"' << c.message << '"';
}

TEST(StartupErrorText, NamesClassModuleAddressThenTheMessage)
{
    runtime::EOutOfResources const error("Not enough timers available");
    int const somewhere = 0;
    std::string const text = runtime::startup_error_text(error, "vigia-pausa", &somewhere);

    // A local's address can change from run to run, so the expected text is formatted here with
    // %p.
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<void const*>(&somewhere));
    EXPECT_EQ(text,
        std::string("Exception EOutOfResources in module vigia-pausa at ") + address
            + ".\nNot enough timers available.");
}

TEST(StartupErrorText, FullStopOnlyWhenTheMessageLacksOne)
{
    // Unlike the error box of a running program, only a message ending in a
    // full stop is left as it is.
    struct Case {
        std::string message;
        std::string ending;
    };
    // "Stop!" gains a full stop here, though with_full_stop leaves it alone; an empty message
    // still gains none.
    Case const cases[] = {
        { "Not enough timers available", "\nNot enough timers available." },
        { "Already ended.", "\nAlready ended." },
        { "Stop!", "\nStop!." },
        { "", "\n" },
    };
    for (auto const& c : cases) {
        std::string const text = runtime::startup_error_text(Exception(c.message), "m", nullptr);
        // Stops the test before the subtraction below, which would wrap round if the text were
        // shorter than its ending.
        ASSERT_GE(text.size(), c.ending.size());
        EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending) << '"' << c.message << '"';
        // Searching back from position 0 can match only at the start. How the null address prints
        // is left unchecked.
        EXPECT_EQ(text.rfind("Exception Exception in module m at ", 0), 0U) << text;
    }
}

}
