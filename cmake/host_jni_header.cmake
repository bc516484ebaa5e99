# For the cross builds: the platform-neutral jni.h taken from a JDK of the build machine (no Java
# is needed otherwise): the host's JDK, JAVA_HOME, or -DJNI_HEADER_DIR=<dir with jni.h>. The
# target's platform part, jni_md.h, is chosen by the including file.
file(GLOB host_jdk_include_dirs LIST_DIRECTORIES true /usr/lib/jvm/*/include)
find_path(JNI_HEADER_DIR jni.h
  HINTS ENV JAVA_HOME
  PATHS /usr/lib/jvm/java-17-openjdk-amd64/include /usr/lib/jvm/default-java/include
        ${host_jdk_include_dirs}
  PATH_SUFFIXES include
  NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
