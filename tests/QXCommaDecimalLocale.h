#pragma once

#include <gtest/gtest.h>

#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <string>
#include <system_error>

// The number conventions of a German desktop, for tests that numbers are read and written with
// '.' whatever the locale: ',' as the decimal point and '.' between thousands.
namespace quiretest {

// A C library locale with ',' as its decimal point. LocPath is the folder to give the C library
// as LOCPATH when the locale had to be compiled for the tests ("" when the system has it).
struct TCommaCLocale {
  std::string Name;
  std::string LocPath;

  // The environment assignments that make a child process run in this locale.
  std::string Environment() const {
    return (LocPath.empty() ? "" : "LOCPATH=" + LocPath + " ") + "LC_ALL=" + Name;
  }
};

inline bool CLocaleExists(const std::string& Name, const std::string& LocPath) {
  const char* Saved = std::getenv("LOCPATH");
  const std::string SavedPath = Saved ? Saved : "";
  if (!LocPath.empty())
    setenv("LOCPATH", LocPath.c_str(), 1);
  locale_t Locale = newlocale(LC_NUMERIC_MASK, Name.c_str(), nullptr);
  if (!LocPath.empty())
    Saved ? setenv("LOCPATH", SavedPath.c_str(), 1) : unsetenv("LOCPATH");
  if (!Locale)
    return false;
  freelocale(Locale);
  return true;
}

// de_DE.UTF-8 as the system has it, or compiled once with localedef from the sources of the
// locales package into a folder that the test processes share; nullopt when neither is possible.
inline const std::optional<TCommaCLocale>& CommaCLocale() {
  static const std::optional<TCommaCLocale> Found = []() -> std::optional<TCommaCLocale> {
    const std::string Name = "de_DE.UTF-8";
    if (CLocaleExists(Name, ""))
      return TCommaCLocale{Name, ""};
    const std::string Shared = testing::TempDir() + "quire-comma-locale";
    // Asked of the C library only once it is there: the library remembers a locale it did not
    // find.
    if (!std::filesystem::exists(Shared + "/" + Name + "/LC_NUMERIC")) {
      // Compiled beside the shared folder and moved into it, so that parallel test processes
      // never see a half-written locale.
      const std::string Own = Shared + "-" + std::to_string(getpid());
      std::error_code Ignored;
      std::filesystem::create_directories(Own, Ignored);
      const std::string Command = "localedef -i de_DE -f UTF-8 " + Own + "/" + Name + " >/dev/null 2>&1";
      if (std::system(Command.c_str()) == 0)
        std::filesystem::rename(Own, Shared, Ignored);
      std::filesystem::remove_all(Own, Ignored);
    }
    if (CLocaleExists(Name, Shared))
      return TCommaCLocale{Name, Shared};
    return std::nullopt;
  }();
  return Found;
}

// While alive, the C++ global locale writes numbers with ',' and groups thousands with '.', and
// the C library's numeric locale is CommaCLocale() when there is one (as a Qt program has it
// after start-up).
class TCommaDecimalNumbers {
public:
  TCommaDecimalNumbers() : FSavedGlobal(std::locale::global(std::locale(std::locale::classic(), new TPunct))) {
    const std::optional<TCommaCLocale>& C = CommaCLocale();
    if (!C)
      return;
    if (!C->LocPath.empty()) {
      const char* Path = std::getenv("LOCPATH");
      FSavedLocPath = Path ? std::optional<std::string>(Path) : std::nullopt;
      FLocPathSet = true;
      setenv("LOCPATH", C->LocPath.c_str(), 1);
    }
    FCLibrary = setlocale(LC_NUMERIC, C->Name.c_str()) != nullptr;
  }
  ~TCommaDecimalNumbers() {
    std::locale::global(FSavedGlobal);
    setlocale(LC_NUMERIC, "C");
    if (FLocPathSet)
      FSavedLocPath ? setenv("LOCPATH", FSavedLocPath->c_str(), 1) : unsetenv("LOCPATH");
  }
  TCommaDecimalNumbers(const TCommaDecimalNumbers&) = delete;
  TCommaDecimalNumbers& operator=(const TCommaDecimalNumbers&) = delete;

  // Whether the C library's conversions (strtod, printf) use ',' as well.
  bool CLibraryToo() const { return FCLibrary; }

private:
  struct TPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };

  std::locale FSavedGlobal;
  std::optional<std::string> FSavedLocPath;
  bool FLocPathSet = false;
  bool FCLibrary = false;
};

} // namespace quiretest
