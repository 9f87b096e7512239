// Filled in by the module framework's build step.
