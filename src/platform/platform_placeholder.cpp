// Platform services are added here, one file per operating system.
