/** A user's module that requires tolvane.bessel: run from the module path and linked by jlink. */
module consumer.modular {
    requires tolvane.bessel;
}
