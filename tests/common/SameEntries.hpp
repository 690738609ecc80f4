#ifndef BLOCKHOP_SAME_ENTRIES_HPP
#define BLOCKHOP_SAME_ENTRIES_HPP

#include <algorithm>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

// Compares two sequences, a call log or a flight frame by frame, for
// EXPECT_PRED_FORMAT2(entries, actual, expected), and on a difference shows
// the first entry that differs with a few on either side. Written here since
// gmock has nothing that does it: ElementsAreArray and ContainerEq print both
// sequences whole, and for two entries swapped ContainerEq finds no entry
// missing or extra at all.
class SameEntries {
public:
    // What one entry is called, and the number of the first: "entry" from 1
    // for a log, "frame" from 1 for a flight.
    explicit constexpr SameEntries(const char* aentry, int afirst = 1)
        : entry(aentry), first(afirst) {}

    template <typename Sequence>
    testing::AssertionResult operator()(const char* actualText, const char* /*expectedText*/,
                                        const Sequence& actual, const Sequence& expected) const {
        const std::size_t common = std::min(actual.size(), expected.size());
        std::size_t differs = 0;
        while (differs < common && actual[differs] == expected[differs]) {
            ++differs;
        }
        if (differs == common && actual.size() == expected.size()) {
            return testing::AssertionSuccess();
        }
        testing::AssertionResult failure = testing::AssertionFailure();
        failure << actualText << " differs first at " << name(differs) << " (" << actual.size()
                << " in all, " << expected.size() << " expected):";
        const std::size_t from = differs > context ? differs - context : 0;
        const std::size_t to =
            std::min(std::max(actual.size(), expected.size()), differs + context + 1);
        for (std::size_t i = from; i < to; ++i) {
            failure << "\n  " << (i == differs ? "> " : "  ") << name(i) << ": "
                    << shown(actual, i);
            if (i >= actual.size() || i >= expected.size() || !(actual[i] == expected[i])) {
                failure << ", expected " << shown(expected, i);
            }
        }
        return failure;
    }

private:
    static constexpr std::size_t context = 3;

    std::string name(std::size_t index) const {
        return std::string(entry) + " " + std::to_string(static_cast<int>(index) + first);
    }

    template <typename Sequence>
    static std::string shown(const Sequence& sequence, std::size_t index) {
        return index < sequence.size() ? testing::PrintToString(sequence[index]) : "nothing";
    }

    const char* entry;
    int first;
};

// The entries of a call log, numbered from 1.
inline constexpr SameEntries sameCalls{"entry"};
// A flight's values, one per frame, numbered from 1.
inline constexpr SameEntries sameFrames{"frame"};

#endif
