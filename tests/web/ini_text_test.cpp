// The page's INI reader against libinih, whose place it takes on the page: the same entries and
// the same first bad line for every text, the shell's own files and damaged ones alike.
#include "web/ini_text.h"

#include <gtest/gtest.h>
#include <ini.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/best_record.h"
#include "shell/settings.h"

namespace {
struct Read {
  std::vector<std::string> Entries;  // "[section] name=value"
  int Error = 0;
  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
  *out << "error line " << read.Error << ";";
  for (const std::string& entry : read.Entries) *out << " {" << entry << "}";
}

int Collect(void* user, const char* section, const char* name, const char* value) {
  static_cast<Read*>(user)->Entries.push_back(std::string("[") + section + "] " + name + "=" +
                                              value);
  return 1;
}

Read ByInih(const std::string& text) {
  Read read;
  read.Error = ini_parse_string(text.c_str(), Collect, &read);
  return read;
}

Read ByPage(const std::string& text) {
  Read read;
  read.Error = ParseIniText(text.c_str(), Collect, &read);
  return read;
}

TEST(IniText, ReadsEveryTextAsLibinihDoes) {
  const std::string texts[] = {
      FormatSettings(Settings{}),
      FormatBest(BestRecord{12, 31}),
      "",
      "\n\n  \n",
      "volume = 70",  // no line feed at the end
      "\xEF\xBB\xBFvolume = 70\n",
      "[sound]\r\nvolume = 70\r\nmute = true\r\n",
      "[sound]\nvolume=70 ; a comment\nmute = true;not a comment\n",
      "# comment\n; comment\n  ; indented comment\n[sound]\nvolume: 60\n",
      "[sound]\nvolume = 70\n  continued\n\tand again ; note\n",
      "  indented = first\n",
      "[sound\nvolume = 70\n",
      "[]\nname =\n= value\n",
      "volume 70\n[sound]\nvolume = loud\nnonsense\n",
      "[a section name that is longer than fifty characters, far longer]\nkey = v\n",
      "a key name that is longer than fifty characters, far longer = v\n  more\n",
      std::string("[sound]\nvolume = ") + std::string(150, '7') + "\n",
      "[sound]\n[window]\nmode = windowed\n[sound]\nmusic = false\n",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(ByPage(text), ByInih(text)) << "text: " << text;
  }
}
}  // namespace
