#pragma once

#include <gtest/gtest.h>

#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

  // The environment assignments (for env(1)) that make a child process run in this locale.
  // glibc's newlocale leaks its copy of LOCPATH, which the leak checker of sanitizer builds is
  // told to pass over.
  std::string Environment() const {
    if (LocPath.empty())
      return "LC_ALL=" + Name;
    return "LOCPATH=" + LocPath + " LSAN_OPTIONS=suppressions=" + LocPath +
           "/glibc.supp LC_ALL=" + Name;
  }
};

// Sets LC_NUMERIC to Name, looked for in LocPath when that is not empty. LOCPATH is set only
// for the call: glibc reads it there, and its newlocale leaks a copy of it.
inline bool SetNumericLocale(const std::string& Name, const std::string& LocPath) {
  const char* Saved = std::getenv("LOCPATH");
  const std::optional<std::string> SavedPath =
      Saved ? std::optional<std::string>(Saved) : std::nullopt;
  if (!LocPath.empty())
    setenv("LOCPATH", LocPath.c_str(), 1);
  const bool Set = setlocale(LC_NUMERIC, Name.c_str()) != nullptr;
  if (!LocPath.empty())
    SavedPath ? setenv("LOCPATH", SavedPath->c_str(), 1) : unsetenv("LOCPATH");
  return Set;
}

inline bool CLocaleExists(const std::string& Name, const std::string& LocPath) {
  const bool Exists = SetNumericLocale(Name, LocPath);
  setlocale(LC_NUMERIC, "C");
  return Exists;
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
    if (!std::filesystem::exists(Shared + "/glibc.supp")) {
      // Made beside the shared folder and moved into it, so that parallel test processes never
      // see a half-written one.
      const std::string Own = Shared + "-" + std::to_string(getpid());
      std::error_code Ignored;
      std::filesystem::create_directories(Own, Ignored);
      const std::string Command =
          "localedef -i de_DE -f UTF-8 " + Own + "/" + Name + " >/dev/null 2>&1";
      if (std::system(Command.c_str()) == 0) {
        std::ofstream(Own + "/glibc.supp") << "leak:__argz_add_sep\n";
        std::filesystem::rename(Own, Shared, Ignored);
      }
      std::filesystem::remove_all(Own, Ignored);
    }
    if (std::filesystem::exists(Shared + "/glibc.supp") && CLocaleExists(Name, Shared))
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
  TCommaDecimalNumbers()
      : FSavedGlobal(std::locale::global(std::locale(std::locale::classic(), new TPunct))) {
    const std::optional<TCommaCLocale>& C = CommaCLocale();
    FCLibrary = C && SetNumericLocale(C->Name, C->LocPath);
  }
  ~TCommaDecimalNumbers() {
    std::locale::global(FSavedGlobal);
    setlocale(LC_NUMERIC, "C");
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
  bool FCLibrary = false;
};

} // namespace quiretest
