# Runs tolvane.bessel.Demo from besselk.jar and checks its exit status and output:
# one z prints K0, K1 and the status; bad arguments exit with status 2 and say why. The demo
# loads the library bundled in the jar, except where LIBRARY_OPTION names the build's library.
# Inputs: -DJAVA=<java> -DLIBRARY=<libbesselk.so> -DJAR=<besselk.jar>

set(LIBRARY_OPTION "")
function(run_demo expected_status expected_output)
  execute_process(
    COMMAND "${JAVA}" ${LIBRARY_OPTION} -jar "${JAR}" ${ARGN}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status STREQUAL "${expected_status}")
    message(FATAL_ERROR "demo ${ARGN}: exit status ${status}, expected ${expected_status}\n"
                        "stdout:\n${out}\nstderr:\n${err}")
  endif()
  string(FIND "${out}${err}" "${expected_output}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "demo ${ARGN}: output lacks '${expected_output}'\n"
                        "stdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()

# K0(0.5) = 0.92441907122766586 (mpmath); 14 significant digits are checked.
run_demo(0 "K0(z)  =  9.2441907122766" 0.5 0)
set(LIBRARY_OPTION "-Dtolvane.bessel.library=${LIBRARY}")
run_demo(0 "K0(z)  =  9.2441907122766" 0.5 0)
set(LIBRARY_OPTION "-Dtolvane.bessel.library=${LIBRARY}.missing")
run_demo(1 "does not exist" 0.5 0)
set(LIBRARY_OPTION "")
run_demo(0 "status = 3 (reduced precision" 0 40000)
run_demo(0 "status = 1 (input error" 0 0)
# No value without a value: statuses 1, 2, 4 print a dash for K0 and K1, and the text of status 2
# says which overflow it is.
run_demo(0 "K0(z)  = —" 0 0)
run_demo(0 "K1(z)  = —" 1.1e9 0)
run_demo(0 "status = 2 (overflow: z too close to 0)" 1e-306 0)
run_demo(0 "status = 2 (overflow: Re z below about -700.9)" -710 0)
run_demo(0 "status = 4 (|z| too large)" Infinity 0)
# The table without arguments covers z = 698, whose values underflow to 0 with status 0, and
# then values of tolvane.bessel.Bessel: J0 at its first zero (about 1e-16), Ai(1) = 0.1352924163128814
# (mpmath; 14 significant digits checked).
run_demo(0 "698.0 + 0.0i" )
run_demo(0 "J_0(z)      2.404825557695773 + 0.0i" )
run_demo(0 "Ai(z)       1.0 + 0.0i                   1.3529241631288" )
run_demo(2 "RE is not a number: 'abc'" abc 1)
run_demo(2 "IM is not a number: '1i'" 1 1i)
run_demo(2 "expected 0 or 2 arguments, got 1" 0.5)
run_demo(2 "expected 0 or 2 arguments, got 3" 1 2 3)
