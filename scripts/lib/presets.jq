# presets.jq: CMakePresets.json read as CMake reads it, for scripts/lint.sh:
# which host each preset is offered on, and a preset's settings, each its own
# or else the first that its inherited presets have (as for its condition).
# Usage: jq -r -L scripts/lib 'include "presets"; presets_offered' CMakePresets.json

def presets_find($root; $kind; $name): $root[$kind][] | select(.name == $name);

# presets_field($root; $kind; $key), on a preset: its setting $key.
def presets_field($root; $kind; $key):
  if has($key) then .[$key]
  else first((.inherits // [] | if type == "string" then [.] else . end | .[]) as $parent
             | presets_find($root; $kind; $parent) | presets_field($root; $kind; $key)
             | select(. != null)) // null
  end;

# presets_merged($root; $kind; $key), on a preset: a map setting
# (cacheVariables, environment) merged along its inherited presets, its own
# entries and those of earlier inherited presets first.
def presets_merged($root; $kind; $key):
  ([.inherits // [] | if type == "string" then [.] else . end | reverse[] as $parent
    | presets_find($root; $kind; $parent) | presets_merged($root; $kind; $key)] | add // {})
  + (.[$key] // {});

def presets_expand($host): if type == "string" then gsub("\\$\\{hostSystemName\\}"; $host) else . end;

# presets_holds($host), on a condition (null: none): whether it holds there.
def presets_holds($host):
  if . == null then true
  elif type == "boolean" then .
  elif .type == "const" then .value
  elif .type == "equals" then (.lhs | presets_expand($host)) == (.rhs | presets_expand($host))
  elif .type == "notEquals" then (.lhs | presets_expand($host)) != (.rhs | presets_expand($host))
  elif .type == "inList" then (.string | presets_expand($host)) as $s | any(.list[]; presets_expand($host) == $s)
  elif .type == "notInList" then (.string | presets_expand($host)) as $s | all(.list[]; presets_expand($host) != $s)
  elif .type == "matches" then .regex as $r | .string | presets_expand($host) | test($r)
  elif .type == "notMatches" then .regex as $r | .string | presets_expand($host) | test($r) | not
  elif .type == "allOf" then all(.conditions[]; presets_holds($host))
  elif .type == "anyOf" then any(.conditions[]; presets_holds($host))
  elif .type == "not" then .condition | presets_holds($host) | not
  else error("a condition of type \(.type), which this reader does not know")
  end;

# presets_offered, on the file: one line per visible configure, build and test
# preset: KIND NAME CONFIGURE_PRESET LINUX WINDOWS, the last two true or false.
def presets_offered:
  . as $root
  | ["configurePresets", "buildPresets", "testPresets"][] as $kind
  | $root[$kind] // [] | .[]
  | select(.hidden != true)
  | presets_field($root; $kind; "condition") as $condition
  | "\($kind) \(.name) \(presets_field($root; $kind; "configurePreset") // .name)"
    + " \($condition | presets_holds("Linux")) \($condition | presets_holds("Windows"))";

# presets_settings($name), on the file: the configure preset's settings that
# make its shape, as CMake would take them.
def presets_settings($name):
  . as $root
  | presets_find($root; "configurePresets"; $name)
  | {generator: presets_field($root; "configurePresets"; "generator"),
     architecture: presets_field($root; "configurePresets"; "architecture"),
     toolchainFile: presets_field($root; "configurePresets"; "toolchainFile"),
     environment: presets_merged($root; "configurePresets"; "environment"),
     cacheVariables: presets_merged($root; "configurePresets"; "cacheVariables")};
