#pragma once

// The LOGICAL_DATA block of a LOGIC element as the program writes it, for tests that read,
// compare or compute one.

#include <cstddef>
#include <string>
#include <vector>

struct LogicText {
    std::string peDimension; // "(x,y)"
    std::vector<std::string> peNames;
    std::vector<std::string> externalNames;
    std::string matrixDimension; // of the external data; empty: no MATRIX block
    std::vector<std::string> matrixRows;
    std::vector<std::string> internalNames;
    std::vector<std::string> equations;
    bool parallel;
};

// The block at the level (two spaces a level).
inline std::string LogicDataText(const LogicText& logic, int level = 0) {
    std::string text;
    const auto line = [&](int depth, const std::string& words) {
        text += std::string(static_cast<std::size_t>(2 * (level + depth)), ' ') + words + "\n";
    };
    const auto lines = [&](int depth, const std::vector<std::string>& words) {
        for (const std::string& word : words)
            line(depth, word);
    };
    line(0, "LOGICAL_DATA {");
    line(1, "PE_DIMENSION: " + logic.peDimension);
    line(1, "PE_DATA {");
    line(2, "NAMES {");
    lines(3, logic.peNames);
    line(2, "}");
    line(1, "}");
    line(1, "EXTERNAL_DATA {");
    line(2, "NUMBER: " + std::to_string(logic.externalNames.size()));
    line(2, "NAMES {");
    lines(3, logic.externalNames);
    line(2, "}");
    if (!logic.matrixDimension.empty()) {
        line(2, "MATRIX {");
        line(3, "DIMENSION: " + logic.matrixDimension);
        line(3, "DATA {");
        lines(4, logic.matrixRows);
        line(3, "}");
        line(2, "}");
    }
    line(1, "}");
    line(1, "INTERNAL_DATA {");
    line(2, "NUMBER: " + std::to_string(logic.internalNames.size()));
    line(2, "NAMES {");
    lines(3, logic.internalNames);
    line(2, "}");
    line(1, "}");
    line(1, "EQUATION_DATA {");
    line(2, "NUMBER: " + std::to_string(logic.equations.size()));
    line(2, "EQUATIONS {");
    lines(3, logic.equations);
    line(2, "}");
    line(2, std::string("COMPUTE_PARALLEL: ") + (logic.parallel ? "ON" : "OFF"));
    line(1, "}");
    line(0, "}");
    return text;
}
