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
    // A block that counts its words and lists them, left open for what follows.
    const auto numbered = [&](const char* block, const char* list,
                              const std::vector<std::string>& words) {
        line(1, block);
        line(2, "NUMBER: " + std::to_string(words.size()));
        line(2, list);
        lines(3, words);
        line(2, "}");
    };
    line(0, "LOGICAL_DATA {");
    line(1, "PE_DIMENSION: " + logic.peDimension);
    line(1, "PE_DATA {");
    line(2, "NAMES {");
    lines(3, logic.peNames);
    line(2, "}");
    line(1, "}");
    numbered("EXTERNAL_DATA {", "NAMES {", logic.externalNames);
    if (!logic.matrixDimension.empty()) {
        line(2, "MATRIX {");
        line(3, "DIMENSION: " + logic.matrixDimension);
        line(3, "DATA {");
        lines(4, logic.matrixRows);
        line(3, "}");
        line(2, "}");
    }
    line(1, "}");
    numbered("INTERNAL_DATA {", "NAMES {", logic.internalNames);
    line(1, "}");
    numbered("EQUATION_DATA {", "EQUATIONS {", logic.equations);
    line(2, std::string("COMPUTE_PARALLEL: ") + (logic.parallel ? "ON" : "OFF"));
    line(1, "}");
    line(0, "}");
    return text;
}
