// run-lines.cjs FILE: each line of each `run:` step of the workflow FILE, as
// JOB<TAB>WINDOWS<TAB>SHELL<TAB>LINE. WINDOWS is "windows" when the job's
// runner (or its matrix) names Windows; SHELL is the step's, else the job's
// or the workflow's default, else "default".
"use strict";
const { readFileSync } = require("node:fs");
const yaml = require("js-yaml");

const workflow = yaml.load(readFileSync(process.argv[2], "utf8"));
for (const [name, job] of Object.entries(workflow.jobs || {})) {
  const runner = JSON.stringify([job["runs-on"], job.strategy && job.strategy.matrix]);
  const windows = /windows/i.test(runner) ? "windows" : "other";
  const defaultShell =
    (job.defaults && job.defaults.run && job.defaults.run.shell) ||
    (workflow.defaults && workflow.defaults.run && workflow.defaults.run.shell) ||
    "default";
  for (const step of job.steps || []) {
    if (typeof step.run !== "string") continue;
    for (const line of step.run.split("\n")) {
      if (line.trim() !== "") console.log([name, windows, step.shell || defaultShell, line.trimEnd()].join("\t"));
    }
  }
}
