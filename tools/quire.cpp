// quire: command-line access to the Quire engine. Each subcommand is one row of Subcommands.

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <cstddef>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXPictureService.h"
#include "core/QXTextEncoding.h"
#include "platform/QXHeadlessPictures.h"
#include "platform/QXIconvTextEncoding.h"
#include "tools/QXDump.h"

namespace {

using TArguments = std::span<const std::string_view>;

struct TSubcommand {
  std::string_view Alias; // a short form, or empty
  std::string_view Name;
  std::string_view Arguments; // shown after the name in the usage
  std::string_view Description;
  int (*Handler)(TArguments Args);
};

int Help(TArguments Args);
int Version(TArguments Args);
int Dump(TArguments Args);

constexpr TSubcommand Subcommands[] = {
    {"-h", "--help", "", "Print this help and exit.", Help},
    {"", "--version", "", "Print the version and exit.", Version},
    {"", "dump", "FILE", "Print a document's styles, parameters, items and warnings.", Dump},
};

constexpr int UsageExitCode = 2;

// The subcommand's column in the usage: "-h, --help ARGS".
std::string Synopsis(const TSubcommand& Command) {
  std::string Result;
  if (!Command.Alias.empty())
    Result.append(Command.Alias).append(", ");
  Result.append(Command.Name);
  if (!Command.Arguments.empty())
    Result.append(" ").append(Command.Arguments);
  return Result;
}

void PrintUsage(std::ostream& Out) {
  std::size_t Width = 0;
  for (const TSubcommand& Command : Subcommands)
    Width = std::max(Width, Synopsis(Command).size());
  Out << "Usage: quire COMMAND [ARGUMENTS...]\n\nCommands:\n";
  for (const TSubcommand& Command : Subcommands) {
    const std::string Column = Synopsis(Command);
    Out << "  " << Column << std::string(Width - Column.size() + 2, ' ') << Command.Description
        << '\n';
  }
}

int UsageError() {
  PrintUsage(std::cerr);
  return UsageExitCode;
}

int Help(TArguments Args) {
  if (!Args.empty())
    return UsageError();
  PrintUsage(std::cout);
  return 0;
}

int Version(TArguments Args) {
  if (!Args.empty())
    return UsageError();
  std::cout << "quire " << QUIRE_VERSION << '\n';
  return 0;
}

int CannotRead(std::string_view FileName, std::string_view Reason) {
  std::cerr << "quire: cannot read " << FileName << ": " << Reason << '\n';
  return 1;
}

int Dump(TArguments Args) {
  if (Args.size() != 1)
    return UsageError();
  const std::string FileName(Args[0]);
  std::ifstream File(FileName, std::ios::binary);
  if (!File)
    return CannotRead(FileName, "the file cannot be opened");
  std::ostringstream Bytes;
  Bytes << File.rdbuf();
  // The format is told by the content, not by the extension.
  if (Bytes.str().starts_with("{\\rtf"))
    return CannotRead(FileName, "RTF documents cannot be read yet");
  quire::TQXDumpedDocument Document;
  if (!Document.Load(Bytes.str()))
    return CannotRead(FileName, "it is not a valid QXF document");
  std::cout << Document.Dump();
  return 0;
}

const TSubcommand* FindSubcommand(std::string_view Word) {
  const auto Found = std::ranges::find_if(Subcommands, [Word](const TSubcommand& Command) {
    return Word == Command.Name || (!Command.Alias.empty() && Word == Command.Alias);
  });
  return Found == std::end(Subcommands) ? nullptr : Found;
}

} // namespace

int main(int argc, char* argv[]) {
  quire::SetTextEncoding(std::make_shared<quire::TQXIconvTextEncoding>());
  quire::SetPictureService(std::make_shared<quire::TQXHeadlessPictureService>());
  const std::vector<std::string_view> Words(argv + 1, argv + argc);
  if (Words.empty())
    return UsageError();
  const TSubcommand* Command = FindSubcommand(Words.front());
  if (!Command) {
    std::cerr << "quire: unknown command '" << Words.front() << "'\n";
    return UsageError();
  }
  return Command->Handler(TArguments(Words).subspan(1));
}
