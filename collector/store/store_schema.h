// The tables of the results store, per database dialect, as steps: step v turns schema version
// v into v + 1 (step 0 creates everything). The version table holds one row, the version.
#pragma once

#include <string>
#include <vector>

namespace lorvik::store {

enum class Dialect { Sqlite, Postgresql };

// The statements of every step; the size of the answer is the version this program knows.
const std::vector<std::vector<std::string>>& schema_steps(Dialect dialect);

// The message for a store whose schema is newer than this program knows.
std::string newer_schema_message(int found, int known);

}  // namespace lorvik::store
