#include "app/command_states.h"

namespace wayglow {

namespace {

// What a situation does to one command.
enum Rule : char {
  K,  // kept as it was
  E,  // enabled
  D,  // disabled
  L,  // enabled only if the last spacing table file exists
};

struct SituationRules {
  CommandSituation Situation;
  std::array<Rule, kCommandCount> Rules;  // in the order of Command
  Rule Check;                             // check mark of MnuMulti: K, E (on) or D (off)
};

// Columns: Open Multi Exit | IAngle Ifile Last Ltps | Local Pathway |
//          Upward Classi VertIll Options | Index Tutorial Update Term About
constexpr SituationRules kTable[] = {
    {CommandSituation::Startup,  //
     {E, E, E, D, D, L, E, D, D, D, D, D, E, E, E, E, E, E}, D},
    {CommandSituation::SelectionAccepted,  //
     {E, K, E, E, E, E, K, E, E, E, E, E, K, E, K, K, K, E}, K},
    {CommandSituation::SelectionCancelled,  //
     {E, K, E, D, D, L, K, D, D, D, D, D, K, E, K, K, K, E}, D},
    {CommandSituation::MultiEntered,  //
     {D, K, E, D, D, D, D, E, E, D, D, D, E, E, K, K, K, E}, E},
    {CommandSituation::MultiCancelled,  //
     {E, K, E, D, D, L, K, D, D, D, D, D, K, E, K, K, K, E}, D},
    {CommandSituation::MultiLeft,  //
     {E, K, E, D, D, L, E, D, D, D, D, D, K, E, K, K, K, E}, D},
};

bool Apply(Rule rule, bool current, bool lastSpacingTableExists) {
  switch (rule) {
    case E: return true;
    case D: return false;
    case L: return lastSpacingTableExists;
    case K: break;
  }
  return current;
}

}  // namespace

CommandStates CommandStatesAfter(CommandSituation situation, const CommandStates& current,
                                 bool lastSpacingTableExists) {
  CommandStates next = current;
  for (const SituationRules& row : kTable) {
    if (row.Situation != situation) continue;
    for (size_t i = 0; i < kCommandCount; ++i)
      next.Enabled[i] = Apply(row.Rules[i], current.Enabled[i], lastSpacingTableExists);
    next.MultiChecked = Apply(row.Check, current.MultiChecked, lastSpacingTableExists);
  }
  return next;
}

}  // namespace wayglow
