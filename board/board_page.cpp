// Plain HTML with one small style sheet inline; links go to the game's page on the run's
// recording (?replay=) and on the week's seed (?seed=).
#include "board/board_page.h"

#include <cstdio>

#include "board/board_week.h"

namespace {
// Ends inside the open title element, which kStyle closes; Page puts the title between the two, so
// neither piece is valid alone.
constexpr const char* kHead = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)html";

constexpr const char* kStyle = R"html(</title>
<style>
body { background: #05070f; color: #dde; font: 16px/1.4 sans-serif; margin: 2em auto; max-width: 56em; padding: 0 1em; }
a { color: #9cf; }
table { border-collapse: collapse; width: 100%; margin-bottom: 2em; }
th, td { text-align: left; padding: 0.25em 0.6em; border-bottom: 1px solid #223; }
td.num, th.num { text-align: right; }
.rejected, .hidden { color: #f99; }
.pending { color: #ff9; }
.name { unicode-bidi: isolate; }
</style>
</head>
<body>
)html";

// Escapes the title but puts the body in as it is: callers pass the title as plain text and the
// body as finished HTML.
std::string Page(const std::string& title, const std::string& body) {
  return std::string(kHead) + EscapeHtml(title) + kStyle + body + "</body>\n</html>\n";
}

// The recording's path is itself the value of a query parameter, so its slashes are encoded: run
// 42 gives "/?replay=%2Fapi%2Fruns%2F42%2Frec".
std::string WatchLink(int64_t id) {
  const std::string rec = "/api/runs/" + std::to_string(id) + "/rec";
  return "<a href=\"/?replay=" + EncodeUrlComponent(rec) + "\">Watch</a>";
}

// The name is written twice under different rules: percent-encoded inside the link's address and
// HTML-escaped as the visible text. Swapping them would break names with characters such as & or
// <.
std::string PlayerLink(const std::string& name) {
  return "<a class=\"name\" href=\"/board/player?name=" + EncodeUrlComponent(name) + "\">" +
         EscapeHtml(name) + "</a>";
}

// Rows keep the order and the ranks of `entries`; nothing is sorted here. An empty list gives a
// sentence instead of a table with only a header.
std::string BoardTable(const std::vector<BoardEntry>& entries) {
  if (entries.empty()) return "<p>No runs yet.</p>\n";
  std::string html =
      "<table>\n<tr><th class=\"num\">Rank</th><th>Name</th><th class=\"num\">Wave</th>"
      "<th class=\"num\">Level</th><th class=\"num\">Length</th><th>Date</th><th></th></tr>\n";
  for (const BoardEntry& e : entries) {
    html += "<tr><td class=\"num\">" + std::to_string(e.Rank) + "</td><td>" + PlayerLink(e.Name) +
            "</td><td class=\"num\">" + std::to_string(e.Wave) + "</td><td class=\"num\">" +
            std::to_string(e.Level) + "</td><td class=\"num\">" + RunLength(e.Frames) +
            "</td><td>" + IsoDate(e.SubmittedMs) + "</td><td>" + WatchLink(e.Id) + "</td></tr>\n";
  }
  return html + "</table>\n";
}
}  // namespace

// Escapes both kinds of quote too, so the result fits in a quoted attribute as well as in text.
// Apply it once only: a second pass turns "&amp;" into "&amp;amp;". Bytes of UTF-8 characters pass
// through unchanged.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Keeps the unreserved characters of a URL and writes every other byte as % and two hex digits, so
// a space becomes %20 and the two UTF-8 bytes of é become %C3%A9.
std::string EncodeUrlComponent(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // char may be signed; without the cast a byte from 0x80 up could be negative, and its shift
    // would index outside kDigits.
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    }
  }
  return out;
}

// Counts 60 frames to a second and drops the rest: 5459 frames are 90 whole seconds, shown as
// "1:30". Minutes are not carried into hours, so 216000 frames read "60:00".
std::string RunLength(int64_t frames) {
  const int64_t seconds = frames / 60;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

// The values put straight into this text are numbers and formatted times; player names come in
// through BoardTable, which escapes them.
std::string BoardPage(const BoardPageData& d) {
  std::string body = "<h1>Starvolley score board</h1>\n";
  body +=
      "<p>Every run here was replayed by the board with the game's own rules; the board "
      "shows each player's best. <a href=\"/\">Play</a></p>\n";
  body +=
      "<h2>This week</h2>\n<p>From " + IsoTime(d.WeekStartsMs) + " to " + IsoTime(d.WeekEndsMs) +
      ", on one seed for everyone: <a id=\"weekly\" href=\"/?seed=" + std::to_string(d.WeekSeed) +
      "\">This week's seed</a> (" + std::to_string(d.WeekSeed) + ")</p>\n";
  body += BoardTable(d.Week);
  body += "<h2>All time</h2>\n" + BoardTable(d.AllTime);
  return Page("Starvolley score board", body);
}

// Lists the given runs whatever their state. The name is escaped here for the heading but passed
// plain in the title, because Page escapes that itself.
std::string PlayerPage(const std::string& name, const std::vector<StoredRun>& runs) {
  std::string body = "<h1>Runs of <span class=\"name\">" + EscapeHtml(name) + "</span></h1>\n";
  body += "<p><a href=\"/board\">Back to the board</a></p>\n";
  if (runs.empty()) return Page("Starvolley: " + name, body + "<p>No runs under this name.</p>\n");
  body +=
      "<table>\n<tr><th class=\"num\">Run</th><th>State</th><th class=\"num\">Wave</th>"
      "<th class=\"num\">Level</th><th class=\"num\">Length</th><th>Date</th><th></th></tr>\n";
  for (const StoredRun& r : runs) {
    // The status is both the visible word and the CSS class, so "rejected", "hidden" and "pending"
    // pick up their colours from kStyle. It is not escaped, unlike the reason, so it has to stay a
    // plain word.
    std::string state = "<span class=\"" + r.Status + "\">" + r.Status + "</span>";
    if (!r.Reason.empty()) state += ": " + EscapeHtml(r.Reason);
    // Until a run is verified its wave, level and length cells stay empty instead of showing
    // figures the board has not confirmed.
    const bool done = r.Verified;
    body += "<tr><td class=\"num\">" + std::to_string(r.Id) + "</td><td>" + state +
            "</td><td class=\"num\">" + (done ? std::to_string(r.Wave) : "") +
            "</td><td class=\"num\">" + (done ? std::to_string(r.Level) : "") +
            "</td><td class=\"num\">" + (done ? RunLength(r.Frames) : "") + "</td><td>" +
            IsoDate(r.SubmittedMs) + "</td><td>" + WatchLink(r.Id) + "</td></tr>\n";
  }
  return Page("Starvolley: " + name, body + "</table>\n");
}
