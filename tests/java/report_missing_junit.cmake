# Fails the Java test when the JUnit console launcher is missing, instead of skipping it.
message(FATAL_ERROR
  "JUnit 5 console launcher not found at ${JUNIT_CONSOLE_JAR}.\n"
  "Install the Debian package junit5 (apt-get install junit5) and configure again.")
