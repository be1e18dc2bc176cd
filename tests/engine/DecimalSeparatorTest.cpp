// The separator comes from the numeric locale the user chose.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/DecimalSeparator.h"

namespace conversor {
namespace {

class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::string(value) : std::string(), value != nullptr});
            unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const auto& s : saved_) {
            if (s.set) setenv(s.name, s.value.c_str(), 1);
            else unsetenv(s.name);
        }
    }
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved_;
};

TEST_F(LocaleEnvironment, PointWhenNothingIsSetOrTheLocaleIsUnknown)
{
    EXPECT_EQ(LocaleDecimalSeparator(), '.');
    setenv("LANG", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(LocaleDecimalSeparator(), '.');
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(LocaleDecimalSeparator(), '.');
}

TEST_F(LocaleEnvironment, TheCLocaleOfTheProcessIsNotTouched)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    setenv("LC_NUMERIC", "C.UTF-8", 1);
    LocaleDecimalSeparator();
    EXPECT_EQ(before, std::setlocale(LC_ALL, nullptr));
}

bool Installed(const char* name)
{
    locale_t l = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (l == static_cast<locale_t>(0)) return false;
    freelocale(l);
    return true;
}

// The test's own locales (LOCPATH): LC_ALL wins over LC_NUMERIC, which wins
// over LANG.
TEST_F(LocaleEnvironment, CommaLocaleAndPrecedence)
{
    const char* comma = "es_ES.UTF-8";
    if (!Installed(comma)) GTEST_SKIP() << "run through ctest, which builds the test locales";
    setenv("LANG", comma, 1);
    EXPECT_EQ(LocaleDecimalSeparator(), ',');
    setenv("LC_NUMERIC", "C", 1);
    EXPECT_EQ(LocaleDecimalSeparator(), '.');
    setenv("LC_ALL", comma, 1);
    EXPECT_EQ(LocaleDecimalSeparator(), ',');
}

}  // namespace
}  // namespace conversor

namespace conversor {
namespace {

// The user's separator is looked up when first needed, not when asked
// for: the locale in force at the first conversion is the one used; a
// separator set afterwards wins.
TEST_F(LocaleEnvironment, TheUsersSeparatorIsLookedUpAtItsFirstUse)
{
    const char* comma = "es_ES.UTF-8";
    if (!Installed(comma)) GTEST_SKIP() << "run through ctest, which builds the test locales";
    const char before = DecimalSeparator();
    UseLocaleDecimalSeparator();
    setenv("LC_NUMERIC", comma, 1);
    EXPECT_EQ(DecimalSeparator(), ',');
    setenv("LC_NUMERIC", "C", 1);
    EXPECT_EQ(DecimalSeparator(), ',') << "looked up once";
    UseLocaleDecimalSeparator();
    SetDecimalSeparator(';');
    EXPECT_EQ(DecimalSeparator(), ';');
    SetDecimalSeparator(before);
}

// Pashto's radix is U+066B, two bytes in UTF-8: the point stands in for it.
TEST_F(LocaleEnvironment, MultiByteRadixFallsBackToThePoint)
{
    if (!Installed("ps_AF.UTF-8")) GTEST_SKIP() << "run through ctest, which builds the test locales";
    setenv("LC_NUMERIC", "ps_AF.UTF-8", 1);
    EXPECT_EQ(LocaleDecimalSeparator(), '.');
}

}  // namespace
}  // namespace conversor
