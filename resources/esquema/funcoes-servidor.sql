-- The program's SQL functions on a server year, giving what the engine's own
-- C functions give on a file year: mid, ucase and lcase keep Null as Null;
-- somames and somamesdata are aggregates giving the twelve month sums as one
-- text joined by ",", a row of no month (or a month beyond 1 to 12) or of a
-- Null amount adding nothing, and a sum beyond 64 bits failing.
--
-- Run when a year is made, and again by the schema upgrade of a year whose
-- definitions are not these (the mark the dialect leaves on the schema publ):
-- each definition replaces the one the year holds, under the same name and
-- arguments.

-- The sum of integers is an integer, as on a file, and one beyond 64 bits
-- fails (22003) rather than turn into a decimal the program would read as a
-- real. Every connection searches this schema before the server's own
-- functions (search_path publ, pg_catalog, public).
CREATE SCHEMA IF NOT EXISTS publ;
CREATE OR REPLACE AGGREGATE publ.sum(bigint) (
    SFUNC = int8pl, STYPE = bigint, COMBINEFUNC = int8pl, PARALLEL = SAFE);

-- A text matching a pattern of the file engine's GLOB ("*" any text, "?" one
-- character, "[...]" a set, "[^...]" its complement), case sensitive, called
-- as the file engine's own function: glob(pattern, text).
CREATE OR REPLACE FUNCTION glob(padrao text, t text) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT t ~ ('^' || replace(replace(regexp_replace(padrao, '([.+(){}|$\\])', '\\\1', 'g'),
                                             '*', '.*'), '?', '.') || '$') $$;

CREATE OR REPLACE FUNCTION mid(t text, inicio bigint) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT substr(t, least(greatest(coalesce(inicio, 0), 1), length(t) + 1)::int) $$;

CREATE OR REPLACE FUNCTION mid(t text, inicio bigint, tamanho bigint) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT substr(t, least(greatest(coalesce(inicio, 0), 1), length(t) + 1)::int,
                       least(greatest(coalesce(tamanho, 0), 0), length(t))::int) $$;

CREATE OR REPLACE FUNCTION ucase(t text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT upper(t) $$;

CREATE OR REPLACE FUNCTION lcase(t text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT lower(t) $$;

-- The file engine's date(time, modifier) as statements call it: a day
-- "yyyy-mm-dd" moved by whole days ("+N days", "-N days"), a day beyond its
-- month's last carried into the next month as there; Null for any other text
-- or modifier. So date(d, '+0 days') = d holds of a real day only, on both.
-- One expression, and STABLE as to_char is, so that the server writes it
-- into the statement that calls it rather than calling a function for every
-- row (four times faster over a period's rows).
CREATE OR REPLACE FUNCTION date(d text, modificador text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    AS $$ SELECT CASE WHEN d ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$' AND substr(d, 1, 4) <> '0000'
                      THEN to_char(make_date(substr(d, 1, 4)::int, substr(d, 6, 2)::int, 1)
                                   + (substr(d, 9, 2)::int - 1)
                                   + substring(modificador FROM '^\s*([+-]?[0-9]+) days?\s*$')::int, 'YYYY-MM-DD')
                 END $$;

-- The month of a date as its sixth and seventh characters read as an integer
-- (leading blanks, a sign, then digits): 0 when there is none.
CREATE OR REPLACE FUNCTION publ_mes_da_data(d text) RETURNS bigint
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT coalesce(substring(ltrim(substr(d, 6, 2), ' ' || chr(9) || chr(10) || chr(11) || chr(12) || chr(13))
                                    FROM '^[+-]?[0-9]+')::bigint, 0) $$;

CREATE OR REPLACE FUNCTION publ_soma_no_mes(s bigint[], mes bigint, valor bigint) RETURNS bigint[]
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
    AS $$
BEGIN
    IF mes BETWEEN 1 AND 12 AND valor IS NOT NULL THEN
        s[mes] := s[mes] + valor;
    END IF;
    RETURN s;
END
$$;

-- With a divisor: each amount divided and rounded half away from zero, as
-- the amount type divides, before it is added.
CREATE OR REPLACE FUNCTION publ_soma_no_mes(s bigint[], mes bigint, valor bigint, divisor bigint) RETURNS bigint[]
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
    AS $$
DECLARE
    q bigint;
    r bigint;
BEGIN
    IF mes BETWEEN 1 AND 12 AND valor IS NOT NULL THEN
        IF divisor IS NULL OR divisor = 0 THEN
            RAISE EXCEPTION 'somames: argumento inválido' USING ERRCODE = '22023';
        END IF;
        q := valor / divisor;
        r := valor % divisor;
        IF abs(r::numeric) * 2 >= abs(divisor::numeric) THEN
            q := q + sign(valor) * sign(divisor);
        END IF;
        s[mes] := s[mes] + q;
    END IF;
    RETURN s;
END
$$;

-- One function a row, with the month read in place: the budget check runs
-- this over every row of a heading, and a call of a function of SQL from a
-- step costs as much again as the step. A month's two digits are read by a
-- CASE, any other text by the general reading (publ_mes_da_data's): the
-- pattern a row cost the step as much as the rest of it. Strict: a row of a
-- Null date (no month) or a Null amount adds nothing, with no call at all.
CREATE OR REPLACE FUNCTION publ_somamesdata_passo(s bigint[], d text, valor bigint) RETURNS bigint[]
    LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
    AS $$
DECLARE
    mes int;
BEGIN
    mes := CASE substr(d, 6, 2)
               WHEN '01' THEN 1 WHEN '02' THEN 2 WHEN '03' THEN 3 WHEN '04' THEN 4 WHEN '05' THEN 5
               WHEN '06' THEN 6 WHEN '07' THEN 7 WHEN '08' THEN 8 WHEN '09' THEN 9 WHEN '10' THEN 10
               WHEN '11' THEN 11 WHEN '12' THEN 12
               ELSE coalesce(substring(ltrim(substr(d, 6, 2), E' \t\n\x0b\f\r') FROM '^[+-]?[0-9]+')::bigint, 0)
           END;
    IF mes BETWEEN 1 AND 12 THEN
        s[mes] := s[mes] + valor;
    END IF;
    RETURN s;
END
$$;

-- The same with a divisor, as publ_soma_no_mes divides, in one function too
-- (the chart's series run it over every row of the year). Not strict: a Null
-- divisor fails as a zero one does. The half is tested in numeric only when
-- something remains.
CREATE OR REPLACE FUNCTION publ_somamesdata_passo(s bigint[], d text, valor bigint, divisor bigint) RETURNS bigint[]
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
    AS $$
DECLARE
    mes int;
    r bigint;
BEGIN
    IF valor IS NULL OR d IS NULL THEN
        RETURN s;
    END IF;
    mes := CASE substr(d, 6, 2)
               WHEN '01' THEN 1 WHEN '02' THEN 2 WHEN '03' THEN 3 WHEN '04' THEN 4 WHEN '05' THEN 5
               WHEN '06' THEN 6 WHEN '07' THEN 7 WHEN '08' THEN 8 WHEN '09' THEN 9 WHEN '10' THEN 10
               WHEN '11' THEN 11 WHEN '12' THEN 12
               ELSE coalesce(substring(ltrim(substr(d, 6, 2), E' \t\n\x0b\f\r') FROM '^[+-]?[0-9]+')::bigint, 0)
           END;
    IF mes BETWEEN 1 AND 12 THEN
        IF divisor IS NULL OR divisor = 0 THEN
            RAISE EXCEPTION 'somames: argumento inválido' USING ERRCODE = '22023';
        END IF;
        r := valor % divisor;
        s[mes] := s[mes] + valor / divisor
                  + CASE WHEN r <> 0 AND abs(r::numeric) * 2 >= abs(divisor::numeric)
                         THEN sign(valor) * sign(divisor) ELSE 0 END;
    END IF;
    RETURN s;
END
$$;

CREATE OR REPLACE FUNCTION publ_somames_fim(s bigint[]) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT array_to_string(s, ',') $$;

CREATE OR REPLACE AGGREGATE somames(bigint, bigint) (
    SFUNC = publ_soma_no_mes, STYPE = bigint[], FINALFUNC = publ_somames_fim,
    INITCOND = '{0,0,0,0,0,0,0,0,0,0,0,0}');
CREATE OR REPLACE AGGREGATE somames(bigint, bigint, bigint) (
    SFUNC = publ_soma_no_mes, STYPE = bigint[], FINALFUNC = publ_somames_fim,
    INITCOND = '{0,0,0,0,0,0,0,0,0,0,0,0}');
CREATE OR REPLACE AGGREGATE somamesdata(text, bigint) (
    SFUNC = publ_somamesdata_passo, STYPE = bigint[], FINALFUNC = publ_somames_fim,
    INITCOND = '{0,0,0,0,0,0,0,0,0,0,0,0}');
CREATE OR REPLACE AGGREGATE somamesdata(text, bigint, bigint) (
    SFUNC = publ_somamesdata_passo, STYPE = bigint[], FINALFUNC = publ_somames_fim,
    INITCOND = '{0,0,0,0,0,0,0,0,0,0,0,0}');
