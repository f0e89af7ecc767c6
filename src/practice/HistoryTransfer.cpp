// SPDX-License-Identifier: GPL-3.0-or-later
// The history's JSON export and import.
#include "practice/HistoryTransfer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "practice/CallTrainer.h"

namespace quorix {
namespace {

using practice::History;

constexpr const char* kFormat = "quorix-history";
// What a reader must understand to read the file; columns that later schemas add come as more
// members of each run, and the schema number says which.
constexpr int kVersion = 1;

bool isRunId(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

nlohmann::json rowsToJson(const std::vector<History::Row>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const History::Row& row : rows) {
        nlohmann::json run = nlohmann::json::object();
        for (const auto& [name, cell] : row) {
            switch (cell.type) {
                case History::Cell::Type::Integer: run[name] = cell.integer; break;
                case History::Cell::Type::Real: run[name] = cell.real; break;
                case History::Cell::Type::Text: run[name] = cell.text; break;
                case History::Cell::Type::Null: run[name] = nullptr; break;
            }
        }
        list.push_back(std::move(run));
    }
    return list;
}

// One row checked against the table's columns by name and type. Empty: the row is good.
std::string readRow(const nlohmann::json& item, const std::vector<History::Column>& columns, History::Row& row) {
    if (!item.is_object()) return "not an object";
    for (const auto& member : item.items()) {
        const std::string& key = member.key();
        const nlohmann::json& value = member.value();
        const auto column =
            std::find_if(columns.begin(), columns.end(), [&key](const History::Column& c) { return c.name == key; });
        if (column == columns.end()) return "unknown field \"" + key + "\"";
        History::Cell cell;
        if (column->type == "INTEGER" && value.is_number_integer()) {
            cell.type = History::Cell::Type::Integer;
            cell.integer = value.get<std::int64_t>();
        } else if (column->type == "REAL" && value.is_number()) {
            cell.type = History::Cell::Type::Real;
            cell.real = value.get<double>();
        } else if (column->type == "TEXT" && value.is_string()) {
            cell.type = History::Cell::Type::Text;
            cell.text = value.get<std::string>();
        } else {
            return "\"" + key + "\" is not " + column->type;
        }
        row.emplace_back(key, std::move(cell));
    }
    for (const History::Column& c : columns)
        if (c.required && !item.contains(c.name)) return "no \"" + c.name + "\"";
    if (!item.contains("uid") || !item["uid"].is_string() || !isRunId(item["uid"].get<std::string>()))
        return "no valid \"uid\"";
    return {};
}

}  // namespace

bool exportHistory(History& history, std::string& out) {
    std::vector<History::Row> rows, answers;
    if (!history.exportRows(rows) || !history.exportRows(answers, History::Table::IcrAnswers)) return false;
    const nlohmann::json doc = {{"format", kFormat},
                                {"version", kVersion},
                                {"schema", History::kSchemaVersion},
                                {"runs", rowsToJson(rows)},
                                {"icr_answers", rowsToJson(answers)}};
    out = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return true;
}

ImportOutcome importHistory(History& history, const std::string& text) {
    using Kind = ImportOutcome::Kind;
    const auto refuse = [](Kind kind, std::string why) {
        ImportOutcome o;
        o.kind = kind;
        o.message = std::move(why);
        return o;
    };
    // Without exceptions: the web build has none, and a damaged file is an answer, not a fault.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return refuse(Kind::Malformed, "not a whole JSON document (truncated or damaged)");
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
        return refuse(Kind::Malformed, std::string("not a history export (no \"format\": \"") + kFormat + "\")");
    const auto version = doc.find("version"), schema = doc.find("schema"), runs = doc.find("runs");
    if (version == doc.end() || !version->is_number_integer() || schema == doc.end() || !schema->is_number_integer())
        return refuse(Kind::Malformed, "its \"version\" or \"schema\" is missing or not a number");
    if (version->get<std::int64_t>() > kVersion || schema->get<std::int64_t>() > History::kSchemaVersion)
        return refuse(Kind::Newer, "it was made by a newer release (version " + version->dump() + ", schema " +
                                       schema->dump() + "; this one reads version " + std::to_string(kVersion) +
                                       ", schema " + std::to_string(History::kSchemaVersion) + ")");
    if (version->get<std::int64_t>() < 1 || schema->get<std::int64_t>() < 1)
        return refuse(Kind::Malformed, "its \"version\" or \"schema\" is not valid");
    if (runs == doc.end() || !runs->is_array()) return refuse(Kind::Malformed, "it has no \"runs\" list");

    const std::vector<History::Column> columns = history.columns();
    if (columns.empty())
        return refuse(Kind::WriteFailed, history.detail().empty() ? "the history cannot be opened" : history.detail());
    std::vector<History::Row> rows;
    std::size_t n = 0;
    for (const nlohmann::json& run : *runs) {
        const std::string where = "run " + std::to_string(++n) + ": ";
        History::Row row;
        const std::string why = readRow(run, columns, row);
        if (!why.empty()) return refuse(Kind::Malformed, where + why);
        const std::int64_t lesson = run["lesson"].get<std::int64_t>();
        const double accuracy = run["accuracy"].get<double>();
        // Lesson 0: the rows outside the lessons, the callsign trainer's sessions and the echo
        // drill's answers; any other source's lesson 0 is a damaged file.
        const auto source = run.find("source");
        const std::string from = source != run.end() && source->is_string() ? source->get<std::string>() : "";
        const bool outsideLessons = from == practice::CallTrainer::kSourceName || from == History::kEchoSource;
        const std::int64_t firstLesson = outsideLessons ? 0 : 1;
        if (lesson < firstLesson || lesson > 55 || !(accuracy >= 0 && accuracy <= 100))
            return refuse(Kind::Malformed, where + "its lesson or accuracy is out of range");
        rows.push_back(std::move(row));
    }
    // The recognition drill's answers (schema 7 on); an older document has none.
    std::vector<History::Row> answers;
    const auto icr = doc.find("icr_answers");
    if (icr != doc.end()) {
        if (!icr->is_array()) return refuse(Kind::Malformed, "its \"icr_answers\" is not a list");
        const std::vector<History::Column> icrColumns = history.columns(History::Table::IcrAnswers);
        n = 0;
        for (const nlohmann::json& item : *icr) {
            const std::string where = "answer " + std::to_string(++n) + ": ";
            History::Row row;
            const std::string why = readRow(item, icrColumns, row);
            if (!why.empty()) return refuse(Kind::Malformed, where + why);
            const std::int64_t lesson = item["lesson"].get<std::int64_t>();
            const std::int64_t correct = item["correct"].get<std::int64_t>();
            const std::int64_t ms = item["reaction_ms"].get<std::int64_t>();
            if (lesson < 0 || lesson > 55 || (correct != 0 && correct != 1) || ms < -1)
                return refuse(Kind::Malformed, where + "its lesson, correct or reaction_ms is out of range");
            answers.push_back(std::move(row));
        }
    }
    ImportOutcome o;
    o.counts = history.importRows(rows, answers);
    if (!o.counts.written) return refuse(Kind::WriteFailed, o.counts.message);
    return o;
}

}  // namespace quorix
